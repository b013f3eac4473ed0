#!/usr/bin/env bash
# Usage: scripts/measure-window-systems.sh [--runs N] [PROGRAM]
#
# The program on X11 (Xvfb with openbox) and on Wayland (headless sway), run by run in turn so
# that both are measured in the same minutes, and a table of medians:
# - first frame: from the start of the process to its first present, as its frame log records it
#   (the same clock for both; on X11 scripts/measure.sh also reads the screen);
# - the circle's 2-second growth: CPU milliseconds of the process per second of the animation (all
#   of the CPU time from just before the pointer's arrival on the circle, a second after it entered
#   the window on empty background, so that what the first entry costs once is not counted (on
#   Wayland the window system's library loads the whole cursor theme then), until the animation has
#   surely ended, over its 2 seconds: the program spends nothing at rest), and presents per second
#   in the 2 seconds from the first present after the arrival, from the frame log;
# - idle: CPU milliseconds and context switches over 3 s without animation.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
runs=5
if [[ "${1:-}" == --runs ]]; then runs=$2; shift 2; fi
program=${1:-$root/build/release/brindlow}
program=$(realpath "$program")
[[ -x "$program" ]] || { echo "measure: program not built: $program" >&2; exit 2; }
work=$(mktemp -d "${TMPDIR:-/tmp}/brindlow-ws.XXXXXX")
[[ -n "${KEEP:-}" ]] || trap 'rm -rf "$work"' EXIT

# One run, inside the window system's script: prints "first_ms cpu_ms_per_s presents_per_s
# idle_cpu_ms idle_switches".
cat >"$work/run.sh" <<'RUN'
#!/usr/bin/env bash
set -euo pipefail
kind=$1 program=$2 log=$3
ticks=$(getconf CLK_TCK)
cpu_ms() { awk -v t="$ticks" '{ print ($14 + $15) * 1000 / t }' "/proc/$1/stat"; }
switches() { awk '/ctxt_switches/ { s += $2 } END { print s }' "/proc/$1/status"; }
now_ns() { python3 -c 'import time; print(time.clock_gettime_ns(time.CLOCK_MONOTONIC))'; }
if [[ $kind == x11 ]]; then
  xdotool mousemove --sync 1279 1023
  client() { xdotool search --sync --onlyvisible --name '^Brindlow$' | head -n 1; }
else
  coproc PTR { "$(dirname "$program")/wayland-pointer" 1280 1024; }
  read -r _ <&"${PTR[0]}"
  echo "1279 1023" >&"${PTR[1]}"; read -r _ <&"${PTR[0]}"
fi
start=$(now_ns)
BRINDLOW_FRAME_LOG=$log "$program" >/dev/null 2>&1 &
pid=$!
if [[ $kind == x11 ]]; then
  wid=$(client)
  eval "$(xdotool getwindowgeometry --shell "$wid")"
  sleep 1.5
  idle0=$(cpu_ms $pid) sw0=$(switches $pid); sleep 3; idle1=$(cpu_ms $pid) sw1=$(switches $pid)
  xdotool mousemove --sync $((X + 600)) $((Y + 460)); sleep 1
  c0=$(cpu_ms $pid); t0=$(now_ns)
  xdotool mousemove --sync $((X + 76)) $((Y + 128))
else
  for _ in $(seq 100); do
    geo=$(swaymsg -t get_tree | python3 -c '
import json, sys
def walk(n):
    if n.get("app_id") == "io.brindlow.Brindlow":
        r, w = n["rect"], n["window_rect"]; print(r["x"] + w["x"], r["y"] + w["y"]); return True
    return any(walk(c) for c in n.get("nodes", []) + n.get("floating_nodes", []))
walk(json.load(sys.stdin))')
    [[ -n "$geo" ]] && break
    sleep 0.05
  done
  read -r X Y <<<"$geo"
  sleep 1.5
  idle0=$(cpu_ms $pid) sw0=$(switches $pid); sleep 3; idle1=$(cpu_ms $pid) sw1=$(switches $pid)
  echo "$((X + 600)) $((Y + 460))" >&"${PTR[1]}"; read -r _ <&"${PTR[0]}"; sleep 1
  c0=$(cpu_ms $pid); t0=$(now_ns)
  echo "$((X + 76)) $((Y + 128))" >&"${PTR[1]}"; read -r _ <&"${PTR[0]}"
fi
sleep 3
c1=$(cpu_ms $pid)
kill -TERM $pid; wait $pid || true
awk -v s="$start" -v t0="$t0" -v c0="$c0" -v c1="$c1" -v i0="$idle0" -v i1="$idle1" \
  -v s0="$sw0" -v s1="$sw1" '
  NR == 1 { first = ($1 - s) / 1e6 }
  $1 >= t0 && !f0 { f0 = $1 }
  f0 && $1 < f0 + 2e9 { n++ }
  END { printf "%.1f %.1f %.1f %.0f %d\n", first, (c1 - c0) / 2, n / 2, i1 - i0, s1 - s0 }' "$log"
RUN
chmod +x "$work/run.sh"

for ((i = 1; i <= runs; i++)); do
  for kind in x11 wayland; do
    server=$root/scripts/with-display.sh
    [[ $kind == wayland ]] && server=$root/scripts/with-wayland.sh
    line=$("$server" "$work/run.sh" "$kind" "$program" "$work/frames-$kind-$i.log" 2>/dev/null | tail -n 1)
    echo "$kind $line" | tee -a "$work/all"
  done
done

echo
printf '%-8s %18s %22s %16s %16s %14s\n' "" "first frame (ms)" "circle CPU (ms/s)" "presents/s" "idle CPU (ms)" "idle wake-ups"
for kind in x11 wayland; do
  awk -v k="$kind" '$1 == k' "$work/all" | python3 -c '
import statistics, sys
rows = [list(map(float, l.split()[1:])) for l in sys.stdin if len(l.split()) == 6]
med = [statistics.median(c) for c in zip(*rows)] if rows else [float("nan")] * 5
print("%-8s %18.1f %22.1f %16.1f %16.0f %14.0f" % (sys.argv[1], *med))' "$kind"
done
