#!/usr/bin/env bash
# Builds the fuzzers (clang, the fuzz preset) and runs each for a while from its seeds: the
# shipped content files and the seeds under fuzz/corpus/. Fails on the first crash, leaving
# the input that made it under build/fuzz/findings/.
# Usage: scripts/fuzz.sh [seconds per fuzzer, default 20]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-20}"
bash scripts/setup.sh fuzz

work="build/fuzz/runs"
findings="build/fuzz/findings"
rm -rf "$work"
mkdir -p "$work" "$findings"
for fuzzer in build/fuzz/fuzz/fuzz_*; do
  name="${fuzzer##*/fuzz_}"
  corpus="$work/$name"
  mkdir -p "$corpus"
  case "$name" in
    scene_file) cp content/scenes/*.json "$corpus"/ ;;
    template) cp content/templates/*.json "$corpus"/ ;;
    action_asset) cp content/input/* "$corpus"/ ;;
    model) cp content/models/*.json "$corpus"/ ;;
    look) cp content/textures/*.json "$corpus"/ ;;
  esac
  if [ -d "fuzz/corpus/$name" ]; then cp "fuzz/corpus/$name"/* "$corpus"/; fi
  echo "== fuzz_$name for ${seconds}s"
  if ! "$fuzzer" -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$findings/$name-" \
      "$corpus" > "$work/$name.log" 2>&1; then
    tail -n 60 "$work/$name.log"
    echo "fuzz_$name found a crash: see $findings/" >&2
    exit 1
  fi
  grep -E "stat::number_of_executed_units" "$work/$name.log" || true
done
