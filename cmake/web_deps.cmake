# The libraries of the browser build, from the cache scripts/web.sh fills (SK_WEB_DEPS: static
# wasm libraries and headers), under the names the native build finds them by.
if(NOT SK_WEB_DEPS)
  message(FATAL_ERROR "The browser build needs SK_WEB_DEPS, the libraries' folder: "
                      "build it with scripts/web.sh build")
endif()
set(_inc ${SK_WEB_DEPS}/include)
set(_lib ${SK_WEB_DEPS}/lib)

# One imported library: its include folder (a system one, not ours to keep warning-free) and
# its static archives, in link order.
function(sk_web_library name include)
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${include}"
                                           INTERFACE_SYSTEM_INCLUDE_DIRECTORIES "${include}")
  set(archives "")
  foreach(archive IN LISTS ARGN)
    if(NOT EXISTS ${_lib}/lib${archive}.a)
      message(FATAL_ERROR "${_lib}/lib${archive}.a is missing: run scripts/web.sh build")
    endif()
    list(APPEND archives ${_lib}/lib${archive}.a)
  endforeach()
  if(archives)
    set_target_properties(${name} PROPERTIES INTERFACE_LINK_LIBRARIES "${archives}")
  endif()
endfunction()

sk_web_library(SQLite::SQLite3 ${_inc} sqlite3)
sk_web_library(fmt::fmt ${_inc} fmt)
sk_web_library(nlohmann_json::nlohmann_json ${_inc})
sk_web_library(glm::glm ${_inc})
sk_web_library(CLI11::CLI11 ${_inc})
sk_web_library(PkgConfig::BULLET ${_inc}/bullet BulletSoftBody BulletDynamics BulletCollision
               LinearMath)
sk_web_library(PkgConfig::IMGUI ${_inc}/imgui imgui)
sk_web_library(PkgConfig::STB ${_inc}/stb stb)
# WebGL comes with the link options; the target only stands where the desktop names OpenGL.
sk_web_library(OpenGL::GL ${_inc})

set(SDL2_FOUND ON)
set(SDL2_INCLUDE_DIRS ${_inc}/SDL2)
set(SDL2_LIBRARIES ${_lib}/libSDL2.a)
set(OpenGL_FOUND ON)
set(IMGUI_FOUND ON)
set(IMGUI_INCLUDE_DIRS ${_inc}/imgui)
set(STB_FOUND ON)
set(STB_INCLUDE_DIRS ${_inc}/stb)

# A JSON error is an exception the game catches; without them it would end the page.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
