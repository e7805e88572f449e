#!/usr/bin/env bash
# The same seed and input give the same game on every build: a short autopilot day is played
# from an empty data folder under each build given (those CI makes by default), hashing the
# state every frame, and the hashes are compared; the first build's recording is then replayed
# by every other build. The builds must be there already (scripts/test.sh makes them).
# Usage: scripts/determinism.sh [PRESET...]   (default: default debug clang)
set -euo pipefail
cd "$(dirname "$0")/.."
presets=("$@")
[ ${#presets[@]} -gt 0 ] || presets=(default debug clang)
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

for preset in "${presets[@]}"; do
  runner="build/$preset/app/storekeeper-headless"
  [ -x "$runner" ] || { echo "determinism: no $runner (build the $preset preset first)" >&2; exit 1; }
  mkdir -p "$work/$preset"
  "$runner" --data-dir "$work/$preset/data" --customers 3 --seed 7 --quiet --hash-every 1 \
    --record "$work/$preset/game.skr" > "$work/$preset/out.txt"
  grep '^hash ' "$work/$preset/out.txt" > "$work/$preset/hashes.txt"
  echo "determinism: $preset played $(wc -l < "$work/$preset/hashes.txt") hashed frames"
done

first="${presets[0]}"
status=0
for preset in "${presets[@]:1}"; do
  if ! cmp -s "$work/$first/hashes.txt" "$work/$preset/hashes.txt"; then
    echo "determinism: $preset differs from $first, first at:" >&2
    diff "$work/$first/hashes.txt" "$work/$preset/hashes.txt" | sed -n 2p >&2
    status=1
  fi
  # The first build's game, replayed by this one from an empty folder of its own.
  if ! "build/$preset/app/storekeeper-headless" --replay "$work/$first/game.skr" \
      --data-dir "$work/$preset/replay"; then
    echo "determinism: $preset does not replay $first's game" >&2
    status=1
  fi
done
[ $status -eq 0 ] && echo "determinism: ${presets[*]} give the same hashes at every frame"
exit $status
