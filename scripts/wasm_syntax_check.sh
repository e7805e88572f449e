#!/usr/bin/env bash
# Checks that the game's own code compiles for the browser (wasm32, emscripten's libc++, no
# threads): every .cpp under the folders given (src/ by default) goes through
# `em++ -fsyntax-only` with the flags of the web build and the project's warnings, so a 64-bit
# assumption or a missing piece of the standard library shows before a web build is tried.
#
#   scripts/wasm_syntax_check.sh                  # every .cpp under src/
#   scripts/wasm_syntax_check.sh src/core app/headless app/player/walker.cpp
#   JOBS=8 scripts/wasm_syntax_check.sh           # files checked at once (4 by default)
#   WERROR=0 scripts/wasm_syntax_check.sh         # report warnings without failing on them
#
# Exit 0 when every file compiles, 1 when one does not (each named with its first errors),
# 2 when em++ is not there.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

if ! command -v em++ >/dev/null 2>&1; then
  echo "wasm_syntax_check: em++ is not installed (Debian: apt-get install emscripten)" >&2
  exit 2
fi

jobs="${JOBS:-4}"
targets=("$@")
[[ ${#targets[@]} -eq 0 ]] && targets=(src)

# The header-only libraries come from the system's include folder, but not that folder itself:
# its C library headers are the desktop's, not emscripten's.
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/include"
for name in nlohmann glm fmt sqlite3.h sqlite3ext.h; do
  if [[ -e "/usr/include/$name" ]]; then
    ln -s "/usr/include/$name" "$work/include/$name"
  else
    echo "wasm_syntax_check: /usr/include/$name is missing (its -dev package)" >&2
    exit 2
  fi
done
# The front ends' command line parser and the tests' framework, for a check of app/ or tests/.
for name in CLI gtest gmock; do
  [[ -e "/usr/include/$name" ]] && ln -s "/usr/include/$name" "$work/include/$name"
done

# The front ends' version header is made by CMake; the check makes its own.
mkdir -p "$work/generated/app"
sed 's/@PROJECT_VERSION@/0.0-wasm-check/' app/version.h.in >"$work/generated/app/version.h"

flags=(-std=c++20 -fsyntax-only -fexceptions -DFMT_HEADER_ONLY
       -I"$root/src" -I"$root" -I"$root/tests" -I"$work/generated" -isystem /usr/include/bullet
       -isystem "$work/include"
       # Where CMake tells the tests their folders and the runner; any name does for a check.
       -DSK_TEST_FIXTURES_DIR='"fixtures"' -DSK_CONTENT_DIR='"content"'
       -DSK_HEADLESS_RUNNER='"storekeeper-headless"'
       -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion)
[[ "${WERROR:-1}" == 1 ]] && flags+=(-Werror)

mapfile -t files < <(for target in "${targets[@]}"; do
  if [[ -d "$target" ]]; then find "$target" -name '*.cpp'; else echo "$target"; fi
done | sort -u)

mkdir -p "$work/out"
check_one() {
  local file="$1"
  local log
  log="$work/out/$(echo "$file" | tr '/' '_').log"
  if em++ "${flags[@]}" "$file" >"$log" 2>&1; then
    rm -f "$log"
  fi
}
export -f check_one
export work
flags_text="$(printf '%q ' "${flags[@]}")"
export flags_text
printf '%s\n' "${files[@]}" |
  xargs -P "$jobs" -I{} bash -c 'eval "flags=($flags_text)"; check_one "$1"' _ {}

failed=0
for file in "${files[@]}"; do
  log="$work/out/$(echo "$file" | tr '/' '_').log"
  [[ -f "$log" ]] || continue
  failed=$((failed + 1))
  echo "== $file"
  # The compiler's own lines, not em++'s restatement of the command.
  grep -E '^[^ ]+:[0-9]+:[0-9]+: (fatal error|error|warning):' "$log" | sed "s|^$root/||" |
    head -n 5 || head -n 5 "$log"
done

echo "wasm_syntax_check: ${#files[@]} files, $failed failing"
[[ $failed -eq 0 ]]
