#!/usr/bin/env bash
# Sets up and builds the game, then lets the autopilot play it headless: from a fresh install in
# a new temporary data folder, or with --continue from the player's own data folder. Prints how
# each shop's day went and where the chart is. Other arguments go to the runner, for example
# --customers 20, --mode electronics or --seed 7.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh default

args=()
continue_run=false
for arg in "$@"; do
  if [ "$arg" = "--continue" ]; then continue_run=true; else args+=("$arg"); fi
done
if ! $continue_run; then
  data_dir="$(mktemp -d "${TMPDIR:-/tmp}/storekeeper-play.XXXXXX")"
  echo "A fresh install in $data_dir"
  args=(--data-dir "$data_dir" "${args[@]}")
fi
exec ./build/default/app/storekeeper-headless --autopilot "${args[@]}"
