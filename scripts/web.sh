#!/usr/bin/env bash
# The game in a phone's browser.
#   scripts/web.sh build          the libraries once (from Debian's source packages, into
#                                 build/web-deps), then the game into build/web
#   scripts/web.sh serve [PORT] [--lan]
#                                 serves build/web on this machine (--lan: to the network too)
#   scripts/web.sh test           the browser tests under tests/web/ in headless Chromium, and
#                                 native recordings replayed in the browser build under node
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
deps=$root/build/web-deps
prefix=$deps/prefix
out=$root/build/web
jobs=4
# Debian's emcc runs its JS optimiser with the node here, which finds its modules only so.
export NODE_PATH=/usr/share/nodejs

say() { printf 'web.sh: %s\n' "$*" >&2; }
as_root() { if [ "$(id -u)" = 0 ]; then "$@"; else sudo "$@"; fi; }

ensure_packages() {
  local missing=()
  command -v em++ >/dev/null || missing+=(emscripten)
  command -v chromium >/dev/null || missing+=(chromium)
  command -v node >/dev/null || missing+=(nodejs)
  command -v npm >/dev/null || missing+=(npm)
  command -v dpkg-source >/dev/null || missing+=(dpkg-dev)
  command -v cmake >/dev/null || missing+=(cmake)
  command -v ninja >/dev/null || missing+=(ninja-build)
  command -v tclsh >/dev/null || missing+=(tcl)
  if [ ${#missing[@]} -gt 0 ]; then
    say "installing ${missing[*]}"
    as_root apt-get update
    as_root apt-get install -y "${missing[@]}"
  fi
}

# apt-get source needs a deb-src entry; one is added beside the Debian entries already there.
ensure_deb_src() {
  if grep -rqsE '^(deb-src |Types:.*deb-src)' /etc/apt/sources.list /etc/apt/sources.list.d/; then
    return
  fi
  local added=/etc/apt/sources.list.d/debian-sources.sources
  say "adding Debian's source packages to apt ($added)"
  local tmp
  tmp=$(mktemp)
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed 's/^Types:.*/Types: deb-src/' /etc/apt/sources.list.d/debian.sources >"$tmp"
  else
    grep -hE '^deb .*debian' /etc/apt/sources.list | sed 's/^deb /deb-src /' >"$tmp"
  fi
  as_root install -m 644 "$tmp" "$added"
  rm -f "$tmp"
  as_root apt-get update
}

# The five libraries' sources, as Debian ships them.
fetch_sources() {
  mkdir -p "$deps/src"
  local pkg
  for pkg in libsdl2 bullet sqlite3 imgui fmtlib; do
    if ! compgen -G "$deps/src/${pkg}-[0-9]*/" >/dev/null &&
      ! compgen -G "$deps/src/${pkg#lib}[0-9]*-[0-9]*/" >/dev/null; then
      ensure_deb_src
      say "fetching the source of $pkg"
      (cd "$deps/src" && apt-get source -q "$pkg")
    fi
  done
}

src_of() { find "$deps/src" -mindepth 1 -maxdepth 1 -type d -name "$1" | head -n 1; }

build_sdl() {
  [ -f "$prefix/lib/libSDL2.a" ] && return
  say "building SDL2"
  emcmake cmake -S "$(src_of 'libsdl2-*')" -B "$deps/build/sdl2" -G Ninja \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DSDL_SHARED=OFF \
    -DSDL_STATIC=ON -DSDL_TEST=OFF >/dev/null
  cmake --build "$deps/build/sdl2" -j "$jobs" >/dev/null
  cmake --install "$deps/build/sdl2" >/dev/null
}

build_bullet() {
  [ -f "$prefix/lib/libBulletDynamics.a" ] && return
  say "building Bullet"
  # Single precision, as Debian's own build, so the two builds step the same bodies alike.
  emcmake cmake -S "$(src_of 'bullet-*')" -B "$deps/build/bullet" -G Ninja \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF \
    -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_BULLET2_DEMOS=OFF \
    -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF -DINSTALL_LIBS=ON \
    -DUSE_GRAPHICAL_BENCHMARK=OFF -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF >/dev/null
  cmake --build "$deps/build/bullet" -j "$jobs" >/dev/null
  cmake --install "$deps/build/bullet" >/dev/null
}

build_fmt() {
  [ -f "$prefix/lib/libfmt.a" ] && return
  say "building fmt"
  emcmake cmake -S "$(src_of 'fmtlib-*')" -B "$deps/build/fmt" -G Ninja \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DFMT_TEST=OFF \
    -DFMT_DOC=OFF -DCMAKE_CXX_FLAGS=-fexceptions -DCMAKE_INSTALL_LIBDIR=lib >/dev/null
  cmake --build "$deps/build/fmt" -j "$jobs" >/dev/null
  cmake --install "$deps/build/fmt" >/dev/null
}

# SQLite's own tree makes its one-file amalgamation with tclsh, then that file is compiled.
build_sqlite() {
  [ -f "$prefix/lib/libsqlite3.a" ] && return
  say "building SQLite"
  local src work
  src=$(src_of 'sqlite3-*')
  work=$deps/build/sqlite3
  mkdir -p "$work"
  if [ ! -f "$work/sqlite3.c" ]; then
    (cd "$work" && "$src/configure" --disable-tcl >/dev/null && make -j "$jobs" sqlite3.c >/dev/null)
  fi
  emcc -O2 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_THREADSAFE=0 -DSQLITE_ENABLE_COLUMN_METADATA \
    -c "$work/sqlite3.c" -o "$work/sqlite3.o"
  mkdir -p "$prefix/lib" "$prefix/include"
  emar rcs "$prefix/lib/libsqlite3.a" "$work/sqlite3.o"
  cp "$work/sqlite3.h" "$work/sqlite3ext.h" "$prefix/include/"
}

# Dear ImGui with its SDL and OpenGL ES 3 back ends; stb's font packer comes with it.
build_imgui() {
  [ -f "$prefix/lib/libimgui.a" ] && return
  say "building Dear ImGui"
  local src work objs=()
  src=$(src_of 'imgui-*')
  work=$deps/build/imgui
  mkdir -p "$work" "$prefix/include/imgui/backends" "$prefix/lib"
  local f
  for f in imgui imgui_draw imgui_tables imgui_widgets imgui_demo misc/cpp/imgui_stdlib \
    backends/imgui_impl_sdl backends/imgui_impl_opengl3; do
    em++ -O2 -std=c++17 -fexceptions -DIMGUI_IMPL_OPENGL_ES3 -I"$src" -I"$prefix/include/SDL2" \
      -c "$src/$f.cpp" -o "$work/$(basename "$f").o"
    objs+=("$work/$(basename "$f").o")
  done
  emar rcs "$prefix/lib/libimgui.a" "${objs[@]}"
  cp "$src"/*.h "$src/misc/cpp/imgui_stdlib.h" "$prefix/include/imgui/"
  cp "$src"/backends/imgui_impl_sdl.h "$src"/backends/imgui_impl_opengl3*.h \
    "$prefix/include/imgui/backends/"
}

# The header-only libraries are the same for every target: Debian's headers, copied, and stb's
# PNG writer compiled once.
copy_headers() {
  [ -f "$prefix/lib/libstb.a" ] && return
  say "copying the header-only libraries"
  mkdir -p "$prefix/include" "$prefix/lib" "$deps/build/stb"
  cp -r /usr/include/nlohmann /usr/include/glm /usr/include/CLI "$prefix/include/"
  mkdir -p "$prefix/include/stb"
  cp /usr/include/stb/*.h "$prefix/include/stb/"
  printf '#define STB_IMAGE_WRITE_IMPLEMENTATION\n#include <stb_image_write.h>\n' \
    >"$deps/build/stb/stb.c"
  emcc -O2 -I"$prefix/include/stb" -c "$deps/build/stb/stb.c" -o "$deps/build/stb/stb.o"
  emar rcs "$prefix/lib/libstb.a" "$deps/build/stb/stb.o"
}

build_deps() {
  fetch_sources
  build_sdl
  build_bullet
  build_fmt
  build_sqlite
  build_imgui
  copy_headers
}

build_game() {
  say "building the game into build/web"
  emcmake cmake -S "$root" -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DSK_WEB_DEPS="$prefix" -DSK_BUILD_TESTS=OFF -DSK_BUILD_BENCH=OFF >/dev/null
  cmake --build "$out" -j "$jobs"
  keep_for_offline
  say "built: $out/index.html"
}

# The service worker keeps the page's files (those beside the program) in a cache named by
# their bytes: a new build is a new cache, and the old one goes.
keep_for_offline() {
  local files version
  files=$(cd "$out" && {
    find . -maxdepth 1 -type f \( -name index.html -o -name '*.js' -o -name '*.wasm' \
      -o -name '*.data' -o -name '*.css' -o -name '*.webmanifest' \) ! -name sw.js
    find ./icons -type f -name '*.png' 2>/dev/null || true
  } | sed 's|^\./||' | sort)
  # shellcheck disable=SC2086 # one name a line, none with spaces
  version=$(cd "$out" && cat $files | sha256sum | cut -c1-16)
  sed -e "s|@STOREKEEPER_BUILD_VERSION@|$version|" \
    -e "s|@STOREKEEPER_BUILD_FILES@|$(printf '"%s",' $files | sed 's/,$//; s/.*/[&]/')|" \
    "$root/web/sw.js" >"$out/sw.js"
}

serve() {
  [ -f "$out/index.html" ] || { say "nothing to serve: run scripts/web.sh build first"; exit 1; }
  command -v python3 >/dev/null || { say "serving needs python3"; exit 1; }
  exec python3 "$root/scripts/web/serve.py" "$out" "$@"
}

# The browser tests: node's own runner with playwright-core from npm, driving Debian's
# Chromium. The driver is installed into build/web-test; the tests find it through a link.
run_tests() {
  [ -f "$out/index.html" ] || { say "nothing to test: run scripts/web.sh build first"; exit 1; }
  local work=$root/build/web-test
  mkdir -p "$work"
  if ! cmp -s "$root/tests/web/package.json" "$work/package.json" ||
    [ ! -d "$work/node_modules/playwright-core" ]; then
    say "installing the browser driver into build/web-test"
    cp "$root/tests/web/package.json" "$work/"
    [ -f "$root/tests/web/package-lock.json" ] && cp "$root/tests/web/package-lock.json" "$work/"
    (cd "$work" && npm install --no-audit --no-fund --loglevel=error)
  fi
  ln -sfn "$work/node_modules" "$root/tests/web/node_modules"
  local tests=("$root"/tests/web/*.test.mjs)
  node --test --test-concurrency=1 "${tests[@]}"
}

case "${1:-}" in
  build)
    ensure_packages
    build_deps
    build_game
    ;;
  deps)
    ensure_packages
    build_deps
    ;;
  serve)
    shift
    serve "$@"
    ;;
  test)
    ensure_packages
    run_tests
    ;;
  *)
    sed -n '2,8p' "$0" | sed 's/^# \{0,1\}//' >&2
    exit 2
    ;;
esac
