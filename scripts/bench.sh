#!/usr/bin/env bash
# Builds the release-with-asserts preset and runs the frame and store benchmarks, then sums up
# each measured ratio against its goal. Usage: scripts/bench.sh [extra benchmark flags]
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh default
bench=build/default/bench

run() {
  echo "== $*"
  "$@" --benchmark_counters_tabular=false | tee -a "$log"
}
log="$(mktemp)"
trap 'rm -f "$log"' EXIT
run "$bench/bench_shop" "$@"
run "$bench/bench_store" --benchmark_filter='AgainstRaw|OnExistingKey' "$@"

# Each result line holds its counters as name=value.
echo
echo "== Goals"
awk '
  function counter(name,   i, kv) {
    for (i = 1; i <= NF; ++i) if (index($i, name "=") == 1) { split($i, kv, "="); return kv[2] + 0 }
    return -1
  }
  function verdict(value, goal) { return value <= goal ? "met" : "NOT MET" }
  /^BM_IdleShopFrame/ {
    printf "idle frame       %7.2f us against bare Bullet %7.2f us: %.2fx (goal <= 1.2, %s)\n",
      counter("game_us"), counter("bare_us"), counter("ratio"), verdict(counter("ratio"), 1.2)
  }
  /^BM_BusyShopFrame/ {
    split($1, part, "/")
    printf "busy frame, %2d boxes %6.2f us against bare Bullet %6.2f us: %.2fx (goal <= 2, %s)\n",
      part[2], counter("game_us"), counter("bare_us"), counter("ratio"),
      verdict(counter("ratio"), 2)
  }
  /^BM_(Idle|Busy)ShopFrame|^BM_QueueWalkersFrame/ {
    split($1, part, "/")
    printf "  %-22s allocations in a steady frame: %d at most (goal 0, %s)\n", part[1],
      counter("steady_max_allocs"), verdict(counter("steady_max_allocs"), 0)
  }
  /^BM_StoreWriteAgainstRawUpsert/ {
    printf "store write      %7.2f us against a raw upsert %6.2f us: %.2fx (goal <= 1.2, %s)\n",
      counter("store_us"), counter("raw_us"), counter("ratio"), verdict(counter("ratio"), 1.2)
  }
  # Each on its own: the Time column, in ns.
  /^BM_SetFloatOnExistingKey/ { alone_store = $2 / 1000 }
  /^BM_RawUpsertOnExistingKey/ { alone_raw = $2 / 1000 }
  END {
    if (alone_store > 0 && alone_raw > 0)
      printf "  each alone       %7.2f us against %6.2f us: %.2fx (goal <= 1.2, %s)\n",
        alone_store, alone_raw, alone_store / alone_raw, verdict(alone_store / alone_raw, 1.2)
  }
' "$log"
