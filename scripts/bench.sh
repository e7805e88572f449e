#!/usr/bin/env bash
# Builds the release-with-asserts preset and runs the frame and store benchmarks and the
# autopilot, each pinned to one core and repeated, then sums up each measured ratio against its
# goal: the least, the median and the most of the repetitions, judged by the median.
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
measured="$(mktemp)"
scratch="$(mktemp -d)"
trap 'rm -rf "$log" "$measured" "$scratch"' EXIT

# Each repetition's result line holds its counters as name=value; the aggregates are left out,
# every repetition is kept.
run() {
  echo "== $*"
  "${pin[@]}" "$@" --benchmark_counters_tabular=false --benchmark_repetitions="$repetitions" \
    --benchmark_report_aggregates_only=false | tee -a "$log"
}

# One measured value of a goal: its name, then the value (one line each repetition or run).
note() { echo "$1 $2" >>"$measured"; }

# The counter NAME of every repetition of the benchmark whose name starts with BENCHMARK, as
# the measured values of GOAL.
note_counter() {
  local goal="$1" benchmark="$2" name="$3"
  awk -v b="$benchmark" -v n="$name" -v g="$goal" '
    index($1, b) == 1 && $1 !~ /_(mean|median|stddev|cv)$/ {
      for (i = 2; i <= NF; ++i) if (index($i, n "=") == 1) { split($i, kv, "="); print g, kv[2] + 0 }
    }' "$log" >>"$measured"
}

run "$bench/bench_shop" "$@"
run "$bench/bench_store" --benchmark_filter='AgainstRaw|OnExistingKey' "$@"

note_counter "idle-frame" "BM_IdleShopFrame/" ratio
note_counter "till-6" "BM_BusyShopFrame/6/" ratio
note_counter "till-50" "BM_BusyShopFrame/50/" ratio
note_counter "floor-6" "BM_WalkingShopFrame/6/" ratio
note_counter "floor-50" "BM_WalkingShopFrame/50/" ratio
note_counter "view-ray" "BM_ViewRay/" ratio
note_counter "allocs-idle" "BM_IdleShopFrame/" steady_max_allocs
note_counter "allocs-till-6" "BM_BusyShopFrame/6/" steady_max_allocs
note_counter "allocs-till-50" "BM_BusyShopFrame/50/" steady_max_allocs
note_counter "allocs-queue" "BM_QueueWalkersFrame/" steady_max_allocs
note_counter "store-write" "BM_StoreWriteAgainstRawUpsert" ratio
# The store's write and the raw upsert each alone: their times (ns), repetition by repetition.
awk '$1 ~ /^BM_SetFloatOnExistingKey/ && $1 !~ /_(mean|median|stddev|cv)$/ { store[++s] = $2 }
     $1 ~ /^BM_RawUpsertOnExistingKey/ && $1 !~ /_(mean|median|stddev|cv)$/ { raw[++r] = $2 }
     END { for (i = 1; i <= s && i <= r; ++i) if (raw[i] > 0) print "store-alone", store[i] / raw[i] }' \
  "$log" >>"$measured"

# The autopilot on a fresh install each time: both shops, 100 customers each; then short runs
# of three customers each, for the chart's share of a run.
echo "== storekeeper-headless (autopilot), $autopilot_runs runs on core $core"
for ((i = 1; i <= autopilot_runs; ++i)); do
  mkdir "$scratch/$i" "$scratch/short-$i"
  out="$("${pin[@]}" build/default/app/storekeeper-headless --data-dir "$scratch/$i" --quiet \
    2>/dev/null || true)"
  grep -E '^(money audit|store|start-up|speed):' <<<"$out" || true
  awk '/^speed:/ { print "autopilot-speed", $2 }
       /^start-up:/ { print "start-up-ms", $2 }
       /^money audit:/ { print "audit-clean", /clean to the cent/ ? 1 : 0 }' <<<"$out" >>"$measured"
  short="$("${pin[@]}" build/default/app/storekeeper-headless --data-dir "$scratch/short-$i" \
    --customers 3 --quiet 2>/dev/null || true)"
  grep -E '^chart time:' <<<"$short" || true
  awk '/^chart time:/ { v = $5; sub(/%.*/, "", v); print "chart-share", v / 100 }' \
    <<<"$short" >>"$measured"
done

# The goals, one a line: the measured values' name, what is measured, the goal (<= or >=, and
# the bound), and how to print the values. Another goal is another line here.
goals='
idle-frame   idle_frame_against_bare_Bullet              <= 1.2   %.2fx
till-6       busy_frame_at_the_till,_6_boxes             <= 1.5   %.2fx
till-50      busy_frame_at_the_till,_50_boxes            <= 1.5   %.2fx
floor-6      busy_frame_walking_the_floor,_6_boxes       <= 1.5   %.2fx
floor-50     busy_frame_walking_the_floor,_50_boxes      <= 1.5   %.2fx
view-ray     view_ray_against_Bullet_rayTest             <= 1.1   %.2fx
allocs-idle     most_allocations_in_a_steady_idle_frame        <= 0  %.0f
allocs-till-6   most_allocations_in_a_steady_frame,_till,_6    <= 0  %.0f
allocs-till-50  most_allocations_in_a_steady_frame,_till,_50   <= 0  %.0f
allocs-queue    most_allocations_in_a_steady_queue_frame       <= 0  %.0f
store-write  store_write_against_a_raw_upsert            <= 1.2   %.2fx
store-alone  store_write_against_a_raw_upsert,_each_alone <= 1.2  %.2fx
autopilot-speed autopilot_speed,_times_real_time_on_one_core >= 5000 %.0f
chart-share  the_chart,_share_of_a_short_autopilot_run    <= 0.1  %.3f
'

echo
echo "== Goals (min / median / max, core $core; the median is judged)"
awk -v goals="$goals" '
  function median(v, n,   i, j, t) {
    for (i = 2; i <= n; ++i) for (j = i; j > 1 && v[j - 1] > v[j]; --j) { t = v[j]; v[j] = v[j - 1]; v[j - 1] = t }
    return n % 2 ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2
  }
  { n = ++count[$1]; value[$1, n] = $2 + 0 }
  END {
    lines = split(goals, goal, "\n")
    for (l = 1; l <= lines; ++l) {
      if (split(goal[l], f, " ") < 5) continue
      key = f[1]; what = f[2]; gsub(/_/, " ", what); op = f[3]; bound = f[4] + 0; shown = f[5]
      n = count[key]
      if (n == 0) { printf "%-50s: not measured  goal: %s %s  NOT met\n", what, op, f[4]; continue }
      delete v
      lo = hi = value[key, 1]
      for (i = 1; i <= n; ++i) {
        v[i] = value[key, i]
        if (v[i] < lo) lo = v[i]
        if (v[i] > hi) hi = v[i]
      }
      m = median(v, n)
      met = op == "<=" ? m <= bound : m >= bound
      printf "%-50s: " shown " (" shown " / " shown " / " shown ")  goal: %s %s  %s\n", what, m, lo,
        m, hi, op, f[4], met ? "met" : "NOT met"
    }
    if (count["start-up-ms"] > 0) {
      for (i = 1; i <= count["start-up-ms"]; ++i) s[i] = value["start-up-ms", i]
      printf "%-50s: %.0f ms (median)\n", "start-up to the first gameplay frame", median(s, count["start-up-ms"])
    }
    clean = 0
    for (i = 1; i <= count["audit-clean"]; ++i) clean += value["audit-clean", i]
    printf "%-50s: %d of %d runs\n", "money audit clean to the cent", clean, count["audit-clean"]
  }
' "$measured"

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
trap 'rm -rf "$log" "$measured" "$scratch" "$window_log"' EXIT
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
