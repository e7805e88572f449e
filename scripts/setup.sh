#!/usr/bin/env bash
# Installs the Debian packages the build needs (only those missing), then configures and
# builds one preset. Usage: scripts/setup.sh [default|debug|clang|fuzz|release]
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-default}"

packages=(g++ cmake ninja-build pkg-config libsqlite3-dev nlohmann-json3-dev libbullet-dev
          libglm-dev libfmt-dev libgtest-dev libgmock-dev libbenchmark-dev
          # the autopilot's chart
          libcairo2-dev zlib1g-dev
          # the command line, and the man pages made from its help
          libcli11-dev help2man
          # the desktop window, its font and its tests under a virtual screen
          libsdl2-dev libgl-dev libimgui-dev libstb-dev fonts-dejavu-core
          xvfb xauth libgl1-mesa-dri
          # the window opens web pages with the desktop's own opener
          xdg-utils
          # the install test checks the menu entry and the software centres' metainfo
          desktop-file-utils appstream)
# The clang presets build with clang++; the fuzzers and their sanitizers need its runtime.
case "$preset" in
  clang | fuzz) packages+=(clang libclang-rt-14-dev) ;;
esac
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi

cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
