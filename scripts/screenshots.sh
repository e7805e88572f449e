#!/usr/bin/env bash
# Plays the window tests under a virtual screen and keeps their pictures in build/screenshots/:
# the menu, the shop stocked, the till with the cash panel, the card keypad, the price panel,
# the purchase intro and the electronics shop; and, from the layout test's first run of both
# shops, each screen it checked, named after what it shows: each step of both guides
# (guide-grocery-1-pick-up-the-box-in-front-of-you.png, ...), each step of the purchase drive
# (drive-1-walk-to-the-car.png, ...), the loading screens, the pause panel, the laptop, the
# till, the keypad and a shown ad; the same at 4:3 in 960x720/; and a day played in days/: its
# clock, closing time, the report, the next day, the laptop's Accounts tab and the page. Installs what is missing, like
# the other scripts.
# Usage: scripts/screenshots.sh
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh default
out="$PWD/build/screenshots"
mkdir -p "$out"
test_binary="build/default/tests/test_desktop_window"
if [ ! -x "$test_binary" ]; then
  echo "the window tests were not built (no SDL2, OpenGL or Dear ImGui?)" >&2
  exit 1
fi
export STOREKEEPER_SCREENSHOT_DIR="$out" SDL_AUDIODRIVER=dummy
if [ -n "${DISPLAY:-}" ]; then
  "$test_binary"
else
  xvfb-run -a -s "-screen 0 1280x720x24" "$test_binary"
fi
echo "Pictures in $out:"
ls -1 "$out"
