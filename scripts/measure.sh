#!/usr/bin/env bash
# Usage: scripts/measure.sh [--runs N] [--startup-runs N] [--idle SECONDS] [--out FILE]
#
# Measures the whole program as a user runs it, under an X server with a window manager (started
# with scripts/with-display.sh when DISPLAY is not set), and prints a table of medians:
#
# - first correct frame: from the start of the process until its window shows the finished scene,
#   read from the screen (a few sample points polled about every half millisecond, then the whole
#   client area compared with a reference image of the settled window); beside it the time the
#   program itself reports for its first present, and the CPU time spent until the first frame;
# - idle: CPU time and context switches (wake-ups) over SECONDS (default 10) with no animation;
# - each hover animation: the pointer is put on the shape (circle at client (76, 128) for 2 s,
#   Rectangle2 at (230, 240) for 1 s, Rectangle1 at (230, 170) for 2 s), CPU milliseconds per second
#   of animation, and frames presented per second as the program's frame log records them;
# - the machine's floor: the CPU time per second of a process that only wakes every 10 ms and
#   hands 40 bytes to another process (scripts/measure/floor.cpp), as every animated frame must at
#   the least; measured right after each full run, it shows how much of the animation figures the
#   machine itself takes (on a virtual machine, wake-ups are dear), and each run's circle figure
#   less it, the program's own work;
# - peak memory: RSS (the kernel's high-water mark), PSS and USS (largest of the samples taken after
#   start-up and in the middle of every animation), from /proc/PID/smaps_rollup. PSS shares the
#   pages of shared libraries among the processes that map them, so it is lower when other
#   programs (the X server, the window manager) use the same libraries; USS counts only the pages
#   the program has to itself.
#
# Environment: BRINDLOW (the program; default build/release/brindlow), BUILD (where the probe is
# compiled; default build/perf). CPU times are the process's own (all threads), not the X server's.
# The machine is shared: the load average before and after is printed with the table; re-run at a
# quiet moment when it is high.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
if [[ -z "${DISPLAY:-}" ]]; then
  exec "$root/scripts/with-display.sh" "$root/scripts/measure.sh" "$@"
fi

runs=5
startup_runs=11
idle=10
out=""
while (($#)); do
  case "$1" in
    --runs) runs=$2; shift 2 ;;
    --startup-runs) startup_runs=$2; shift 2 ;;
    --idle) idle=$2; shift 2 ;;
    --out) out=$2; shift 2 ;;
    *) echo "usage: $0 [--runs N] [--startup-runs N] [--idle SECONDS] [--out FILE]" >&2; exit 2 ;;
  esac
done

program=${BRINDLOW:-$root/build/release/brindlow}
build=${BUILD:-$root/build/perf}
[[ -x "$program" ]] || { echo "measure: program not built: $program" >&2; exit 2; }

work=$(mktemp -d "${TMPDIR:-/tmp}/brindlow-measure.XXXXXX")
trap 'rm -rf "$work"' EXIT

probe=$build/measure/probe
floor=$build/measure/floor
mkdir -p "$build/measure"
if [[ ! -x "$probe" || "$root/scripts/measure/probe.cpp" -nt "$probe" ]]; then
  c++ -std=c++20 -O2 -Wall -Wextra -o "$probe" "$root/scripts/measure/probe.cpp" -lX11
fi
if [[ ! -x "$floor" || "$root/scripts/measure/floor.cpp" -nt "$floor" ]]; then
  c++ -std=c++20 -O2 -Wall -Wextra -o "$floor" "$root/scripts/measure/floor.cpp"
fi

# Every pixel position is a client coordinate at scale 1, which the run is held to.
export BRINDLOW_SCALE=1
# Points of the finished scene: the background, the circle's middle, Rectangle2 over the background
# (60 % red), the part of Rectangle1's gradient that nothing covers, the button's face.
expects=(
  --expect 600:400:F0F0F0:0
  --expect 76:128:0000FF:0
  --expect 230:240:F36161:2
  --expect 200:170:084AC5:8
  --expect 20:25:FBFBFB:2
)
hovers=(
  --hover circle:76:128:2
  --hover rectangle2:230:240:1
  --hover rectangle1:230:170:2
)
reference=$work/reference.raw

load_before=$(cut -d' ' -f1-3 /proc/loadavg)
echo "measure: $program, $startup_runs start-ups and $runs full runs (load $load_before)" >&2

# The settled window, the standard the first frame is held to.
"$probe" "${expects[@]}" --reference "$reference" --settle 1 --idle 0.1 -- "$program" \
  >"$work/reference.txt"

for ((i = 1; i <= startup_runs; i++)); do
  "$probe" "${expects[@]}" --reference "$reference" --startup-only -- "$program" \
    >"$work/startup.$i.txt"
  sleep 0.2
done

for ((i = 1; i <= runs; i++)); do
  echo "measure: full run $i of $runs" >&2
  "$probe" "${expects[@]}" --reference "$reference" --idle "$idle" "${hovers[@]}" \
    --frame-log "$work/frames.$i.log" -- "$program" >"$work/full.$i.txt"
  code=$(awk '$1 == "exit_code" {print $2}' "$work/full.$i.txt")
  [[ "$code" == 0 ]] || { echo "measure: the program ended with exit code $code" >&2; exit 1; }
  "$floor" 2 >"$work/floor.$i.txt"
done
load_after=$(cut -d' ' -f1-3 /proc/loadavg)

# median KEY FILES...: the median, minimum and maximum of KEY over the files.
median() {
  local key=$1
  shift
  awk -v key="$key" '$1 == key {print $2}' "$@" | sort -g |
    awk '{v[NR] = $1} END {
      if (NR == 0) { print "n/a n/a n/a"; exit }
      m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
      printf "%.1f %.1f %.1f\n", m, v[1], v[NR]
    }'
}

row() {  # row LABEL VALUE RANGE TARGET
  printf '| %s | %s | %s | %s |\n' "$1" "$2" "$3" "$4"
}

startup_files=("$work"/startup.*.txt)
full_files=("$work"/full.*.txt)
floor_files=("$work"/floor.*.txt)
{
  echo "Medians of ${#startup_files[@]} start-ups and ${#full_files[@]} full runs;" \
    "load average $load_before before, $load_after after."
  echo
  row "Measure" "Median" "Range" "Target"
  row "---" "---" "---" "---"
  read -r m lo hi < <(median first_frame_ms "${startup_files[@]}")
  row "First correct frame (screen)" "$m ms" "$lo-$hi ms" "< 60 ms"
  read -r m lo hi < <(median first_present_ms "${full_files[@]}")
  row "First present (program's own record, full runs)" "$m ms" "$lo-$hi ms" ""
  read -r m lo hi < <(median window_mapped_ms "${startup_files[@]}")
  row "Window mapped" "$m ms" "$lo-$hi ms" ""
  read -r m lo hi < <(median startup_cpu_ms "${startup_files[@]}")
  row "CPU until the first frame" "$m ms" "$lo-$hi ms" ""
  read -r m lo hi < <(median idle_cpu_ms "${full_files[@]}")
  read -r w _ whi < <(median idle_switches "${full_files[@]}")
  row "CPU over ${idle} s idle" "$m ms, $w wake-ups" "$lo-$hi ms, up to $whi wake-ups" "0"
  for shape in circle rectangle2 rectangle1; do
    read -r m lo hi < <(median "${shape}_cpu_ms_per_s" "${full_files[@]}")
    read -r f flo fhi < <(median "${shape}_fps" "${full_files[@]}")
    target=""
    [[ $shape == circle ]] && target="< 15 ms/s at 100 fps"
    row "$shape animation (pointer on)" "$m ms/s at $f fps" "$lo-$hi ms/s, $flo-$fhi fps" "$target"
    read -r m lo hi < <(median "${shape}_leave_cpu_ms_per_s" "${full_files[@]}")
    read -r f flo fhi < <(median "${shape}_leave_fps" "${full_files[@]}")
    row "$shape animation (pointer off)" "$m ms/s at $f fps" "$lo-$hi ms/s, $flo-$fhi fps" ""
  done
  read -r m lo hi < <(median floor_cpu_ms_per_s "${floor_files[@]}")
  row "Floor: waking every 10 ms, 40 bytes to another process" "$m ms/s" "$lo-$hi ms/s" ""
  # Each full run's circle figure less the floor measured right after it.
  for ((i = 1; i <= runs; i++)); do
    c=$(awk '$1 == "circle_cpu_ms_per_s" {print $2}' "$work/full.$i.txt")
    f=$(awk '$1 == "floor_cpu_ms_per_s" {print $2}' "$work/floor.$i.txt")
    if [[ -n "$c" && -n "$f" ]]; then
      awk -v c="$c" -v f="$f" 'BEGIN {print "circle_above_floor", c - f}'
    fi
  done >"$work/above.txt"
  read -r m lo hi < <(median circle_above_floor "$work/above.txt")
  row "circle animation (pointer on) above the floor, run by run" "$m ms/s" "$lo-$hi ms/s" ""
  read -r m lo hi < <(median rss_peak_kib "${full_files[@]}")
  row "Peak RSS" "$(awk -v k="$m" 'BEGIN {printf "%.1f", k / 1024}') MiB" \
    "$(awk -v a="$lo" -v b="$hi" 'BEGIN {printf "%.1f-%.1f", a / 1024, b / 1024}') MiB" ""
  read -r m lo hi < <(median pss_peak_kib "${full_files[@]}")
  row "Peak PSS" "$(awk -v k="$m" 'BEGIN {printf "%.1f", k / 1024}') MiB" \
    "$(awk -v a="$lo" -v b="$hi" 'BEGIN {printf "%.1f-%.1f", a / 1024, b / 1024}') MiB" "< 16 MiB"
  read -r m lo hi < <(median uss_peak_kib "${full_files[@]}")
  row "Peak USS (pages of its own)" "$(awk -v k="$m" 'BEGIN {printf "%.1f", k / 1024}') MiB" \
    "$(awk -v a="$lo" -v b="$hi" 'BEGIN {printf "%.1f-%.1f", a / 1024, b / 1024}') MiB" ""
} | tee "${out:-/dev/null}"
