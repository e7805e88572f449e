#!/usr/bin/env bash
# The same seed and input give the same game on every build: a short autopilot day is played
# from an empty data folder under each build given (those CI makes by default), hashing the
# state every frame, and the hashes are compared; the first build's recording is then replayed
# by every other build. The builds must be there already (scripts/test.sh makes them).
# A build is a preset's name (its folder build/NAME) or a build folder; the same build given
# twice plays the game twice (CTest does that with its own build).
# Usage: scripts/determinism.sh [PRESET|BUILD_FOLDER...]   (default: default debug clang)
set -euo pipefail
cd "$(dirname "$0")/.."
builds=("$@")
[ ${#builds[@]} -gt 0 ] || builds=(default debug clang)
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

folder_of() { if [[ "$1" == */* ]]; then echo "$1"; else echo "build/$1"; fi; }

# Each game has a folder of its own, by its place in the list.
for i in "${!builds[@]}"; do
  build="${builds[$i]}"
  runner="$(folder_of "$build")/app/storekeeper-headless"
  [ -x "$runner" ] || { echo "determinism: no $runner (build $build first)" >&2; exit 1; }
  mkdir -p "$work/$i"
  "$runner" --data-dir "$work/$i/data" --customers 3 --seed 7 --quiet --hash-every 1 \
    --record "$work/$i/game.skr" > "$work/$i/out.txt"
  grep '^hash ' "$work/$i/out.txt" > "$work/$i/hashes.txt"
  echo "determinism: $build played $(wc -l < "$work/$i/hashes.txt") hashed frames"
done

first="${builds[0]}"
# One game has nothing to agree with: say so rather than report agreement.
if [ ${#builds[@]} -eq 1 ]; then
  echo "determinism: only $first played, nothing compared (give two builds, or one twice)"
  exit 0
fi
status=0
for i in "${!builds[@]}"; do
  [ "$i" -eq 0 ] && continue
  build="${builds[$i]}"
  if ! cmp -s "$work/0/hashes.txt" "$work/$i/hashes.txt"; then
    echo "determinism: $build differs from $first, first at:" >&2
    diff "$work/0/hashes.txt" "$work/$i/hashes.txt" | sed -n 2p >&2
    status=1
  fi
  # The first build's game, replayed by this one from an empty folder of its own.
  if ! "$(folder_of "$build")/app/storekeeper-headless" --replay "$work/0/game.skr" \
      --data-dir "$work/$i/replay"; then
    echo "determinism: $build does not replay $first's game" >&2
    status=1
  fi
done
[ $status -eq 0 ] && echo "determinism: ${builds[*]} give the same hashes at every frame"
exit $status
