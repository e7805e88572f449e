#!/usr/bin/env bash
# Sets up and builds the game. Where there is a display it opens the game's window on the
# player's own data folder; where there is none (or with --autopilot) the autopilot plays it
# headless: from a fresh install in a new temporary data folder, or with --continue from the
# player's own data folder, and prints how each shop's day went and where the chart is. Other
# arguments go to the runner, for example --customers 20, --mode electronics or --seed 7.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh default

args=()
continue_run=false
autopilot=false
for arg in "$@"; do
  case "$arg" in
    --continue) continue_run=true ;;
    --autopilot) autopilot=true ;;
    *) args+=("$arg") ;;
  esac
done
window=./build/default/app/storekeeper
if ! $autopilot && [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ -x "$window" ] &&
  "$window" --check-display; then
  exec "$window"
fi
if ! $autopilot; then echo "No display to open the window on: the autopilot plays instead."; fi
if ! $continue_run; then
  data_dir="$(mktemp -d "${TMPDIR:-/tmp}/storekeeper-play.XXXXXX")"
  echo "A fresh install in $data_dir"
  args=(--data-dir "$data_dir" "${args[@]}")
fi
exec ./build/default/app/storekeeper-headless --autopilot "${args[@]}"
