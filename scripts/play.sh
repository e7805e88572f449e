#!/usr/bin/env bash
# Sets up and builds the game, then plays both modes headless and prints their HUD.
# Extra arguments go to the runner (for example --data-dir DIR or --seconds 30).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh default
for mode in grocery electronics; do
  ./build/default/app/storekeeper-headless --mode "$mode" "$@"
  echo
done
