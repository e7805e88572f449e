#!/usr/bin/env bash
# Builds the release-with-asserts preset and runs the frame and store benchmarks and the
# autopilot, each pinned to one core and repeated, then sums up each measured ratio (the
# medians of the repetitions) against its goal.
# Usage: scripts/bench.sh [extra benchmark flags]
# BENCH_CORE picks the core (default: the last one), BENCH_REPETITIONS the repetitions of each
# benchmark (default 5), BENCH_AUTOPILOT_RUNS the autopilot's runs (default 3).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh default
bench=build/default/bench
core="${BENCH_CORE:-$(($(nproc) - 1))}"
repetitions="${BENCH_REPETITIONS:-5}"
autopilot_runs="${BENCH_AUTOPILOT_RUNS:-3}"
pin=(taskset -c "$core")
command -v taskset >/dev/null || pin=()

log="$(mktemp)"
autopilot_log="$(mktemp)"
scratch="$(mktemp -d)"
trap 'rm -rf "$log" "$autopilot_log" "$scratch"' EXIT

run() {
  echo "== $*"
  "${pin[@]}" "$@" --benchmark_counters_tabular=false --benchmark_repetitions="$repetitions" \
    --benchmark_report_aggregates_only=true | tee -a "$log"
}
run "$bench/bench_shop" "$@"
run "$bench/bench_store" --benchmark_filter='AgainstRaw|OnExistingKey' "$@"

# The autopilot on a fresh install each time: both shops, 100 customers each.
echo "== storekeeper-headless (autopilot), $autopilot_runs runs on core $core"
for ((i = 1; i <= autopilot_runs; ++i)); do
  mkdir "$scratch/$i"
  "${pin[@]}" build/default/app/storekeeper-headless --data-dir "$scratch/$i" --quiet \
    2>/dev/null | grep -E '^(money audit|store|start-up|speed):' | tee -a "$autopilot_log" || true
done

# Each result line holds its counters as name=value; with repetitions only the medians count.
echo
echo "== Goals (medians, core $core)"
awk -v repetitions="$repetitions" '
  function counter(name,   i, kv) {
    for (i = 1; i <= NF; ++i) if (index($i, name "=") == 1) { split($i, kv, "="); return kv[2] + 0 }
    return -1
  }
  function verdict(value, goal) { return value <= goal ? "met" : "NOT MET" }
  repetitions > 1 && $1 !~ /_median$/ { next }
  { sub(/_median$/, "", $1) }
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
awk '
  function median(v, n,   i, j, t) {
    for (i = 2; i <= n; ++i) for (j = i; j > 1 && v[j - 1] > v[j]; --j) { t = v[j]; v[j] = v[j - 1]; v[j - 1] = t }
    return n % 2 ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2
  }
  /^speed:/ { speed[++runs] = $2 }
  /^start-up:/ { startup[++starts] = $2 }
  /^money audit:/ && /clean to the cent/ { clean++ }
  END {
    if (runs == 0) { print "autopilot: no run finished (NOT MET)"; exit }
    s = median(speed, runs)
    printf "autopilot        %7.0fx real time, median of %d runs on one core (goal >= 1000, %s)\n",
      s, runs, (s >= 1000 ? "met" : "NOT MET")
    if (starts > 0)
      printf "  start-up to the first gameplay frame: %.0f ms (median)\n", median(startup, starts)
    printf "  money audit clean in %d of %d runs\n", clean, runs
  }
' "$autopilot_log"

# What a steady frame allocates, counted at the C allocator, and the autopilot's allocations a
# frame. The counts do not depend on the machine's load: one run each.
echo
echo "== Allocations (C allocator, core $core)"
"${pin[@]}" "$bench/bench_alloc" --benchmark_counters_tabular=false 2>/dev/null |
  awk '
  # Counters print as name=value, with a k or M after large numbers and an m or u after small.
  function counter(name,   i, kv, v) {
    for (i = 1; i <= NF; ++i) if (index($i, name "=") == 1) {
      split($i, kv, "="); v = kv[2] + 0
      if (kv[2] ~ /k$/) v *= 1e3
      if (kv[2] ~ /M$/) v *= 1e6
      if (kv[2] ~ /m$/) v /= 1e3
      if (kv[2] ~ /u$/) v /= 1e6
      return v
    }
    return -1
  }
  function verdict(value, goal) { return value <= goal ? "met" : "NOT met" }
  BEGIN { scene[0] = "idle"; scene[1] = "busy at the till"; scene[2] = "busy on the floor"
          ads[0] = "ads off"; ads[1] = "banners on" }
  /^BM_SteadyFrameAllocations\// {
    split($1, part, /[\/:]/)
    printf "steady frame, %-17s %-10s: %d allocations in %d steady frames of %d, at most %d in one (goal 0, %s)\n",
      scene[part[3]], ads[part[5]], counter("steady_allocs"), counter("steady_frames"),
      counter("frames"), counter("steady_max_allocs"), verdict(counter("steady_allocs"), 0)
  }
  /^BM_AutopilotAllocations\// {
    printf "autopilot: %.2f allocations a frame over %d frames (reported, no goal)\n",
      counter("allocs_per_frame"), counter("frames")
  }
  '

# The window's frames at 1280x720 under a virtual screen and Mesa's software renderer, pinned
# to the one core: with LP_NUM_THREADS=0 the renderer draws on the game's own thread, so it has
# no other core to lean on.
echo
echo "== The window (bench_window under Xvfb, one core)"
window_log="$(mktemp)"
trap 'rm -rf "$log" "$autopilot_log" "$scratch" "$window_log"' EXIT
screen=()
if command -v xvfb-run >/dev/null; then
  screen=(xvfb-run -a -s "-screen 0 1280x720x24")
elif [ -z "${DISPLAY:-}" ]; then
  screen=(false)
fi
if [ -x "$bench/bench_window" ] &&
  LP_NUM_THREADS=0 SDL_AUDIODRIVER=dummy "${screen[@]}" "${pin[@]}" "$bench/bench_window" \
    --benchmark_min_time=3 --benchmark_counters_tabular=false \
    --benchmark_repetitions="$repetitions" --benchmark_report_aggregates_only=true \
    >"$window_log" 2>&1; then
  awk '
    function counter(name,   i, kv) {
      for (i = 1; i <= NF; ++i) if (index($i, name "=") == 1) { split($i, kv, "="); return kv[2] + 0 }
      return -1
    }
    /^BM_Window/ {
      split($1, part, "/"); kind = $1; sub(/.*_/, "", kind)
      fps[part[1], kind] = counter("fps"); calls[part[1]] = counter("draw_calls")
      drawn[part[1]] = counter("parts_drawn")
      renderer = $0; sub(/.*parts_drawn=[0-9.]+ */, "", renderer)
    }
    END {
      n = split("BM_WindowShopWithCustomers BM_WindowAtTheTill", names, " ")
      split("the shop with three customers|at the till", shown, "|")
      for (i = 1; i <= n; ++i) {
        b = names[i]
        if (!((b, "median") in fps)) { printf "window, %s: not measured (NOT met)\n", shown[i]; continue }
        printf "window, %s: %.1f fps (%.1f/%.1f/%.1f) goal: >= 60 fps, %s\n", shown[i],
          fps[b, "median"], fps[b, "min"], fps[b, "median"], fps[b, "max"],
          (fps[b, "median"] >= 60 ? "met" : "NOT met")
        printf "  %d draw calls a frame, %d parts drawn\n", calls[b], drawn[b]
      }
      if (renderer != "") printf "  renderer: %s\n", renderer
    }
  ' "$window_log"
else
  echo "window: not measured, no virtual screen or no window build (NOT met)"
  tail -n 5 "$window_log"
fi
