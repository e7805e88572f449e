# Every test has folders of its own for what a player's desktop keeps (the log, the cache, the
# data, the settings), under the build folder: the suite never writes into the real HOME, and
# tests running at once never share a log or a cache. A test that sets one of them itself
# keeps its own.
set(SK_TEST_HOMES "${PROJECT_BINARY_DIR}/test-homes")
set(SK_TEST_HOME_VARIABLES XDG_STATE_HOME XDG_CACHE_HOME XDG_DATA_HOME XDG_CONFIG_HOME)

# The ENVIRONMENT entries for the test `name`, added to `environment` (a list) where missing.
function(sk_own_homes_environment name environment out)
  string(REGEX REPLACE "[^A-Za-z0-9._-]" "_" folder "${name}")
  set(result ${environment})
  foreach(variable IN LISTS SK_TEST_HOME_VARIABLES)
    if(NOT "${environment}" MATCHES "(^|;)${variable}=")
      string(TOLOWER "${variable}" kind)
      string(REGEX REPLACE "^xdg_(.*)_home$" "\\1" kind "${kind}")
      list(APPEND result "${variable}=${SK_TEST_HOMES}/${folder}/${kind}")
    endif()
  endforeach()
  set(${out} "${result}" PARENT_SCOPE)
endfunction()

# Gives the tests declared so far in this folder their own homes. Call it at the end of a
# CMakeLists.txt that declares tests.
function(sk_tests_in_own_homes)
  get_property(tests DIRECTORY PROPERTY TESTS)
  foreach(test IN LISTS tests)
    get_test_property(${test} ENVIRONMENT environment)
    if(NOT environment)
      set(environment "")
    endif()
    sk_own_homes_environment("${test}" "${environment}" environment)
    set_tests_properties(${test} PROPERTIES ENVIRONMENT "${environment}")
  endforeach()
endfunction()
