#!/usr/bin/env bash
# Usage: scripts/valgrind-hover.sh
# Runs the real program, a Debug build, under memcheck through a short hover scenario (the circle,
# the red rectangle, the gradient rectangle, out of the window, each until its look has settled)
# and a close through the window manager, on a private virtual display. Fails on any memcheck
# error and on memory definitely or indirectly lost by our own code; system libraries' lifetime
# allocations are suppressed in scripts/valgrind.supp. Builds `brindlow` in BUILD_DIR (default
# build/debug, the debug preset) first. JOBS sets the build's parallelism (default 2).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)

if [[ "${1:-}" != --scenario ]]; then
  build=${BUILD_DIR:-$root/build/debug}
  for tool in valgrind cmake; do
    command -v "$tool" >/dev/null 2>&1 ||
      { echo "valgrind-hover: '$tool' is missing; run scripts/install-deps.sh" >&2; exit 2; }
  done
  if [[ ! -f "$build/CMakeCache.txt" ]]; then
    if [[ "$build" == "$root/build/debug" ]]; then
      (cd "$root" && cmake --preset debug >/dev/null)
    else
      cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Debug >/dev/null
    fi
  fi
  work=$(mktemp -d "${TMPDIR:-/tmp}/valgrind-hover.XXXXXX")
  trap 'rm -rf "$work"' EXIT
  # The run uses a copy, so that a rebuild of the same directory while memcheck runs (another run
  # of this script, or someone else's build) cannot pull the program away under it; the lock keeps
  # two runs of this script from building there at once.
  (
    flock 9
    cmake --build "$build" --target brindlow -j "${JOBS:-2}" >/dev/null
    cp "$build/brindlow" "$work/brindlow"
  ) 9>"$build/.valgrind-hover.lock"
  log=$work/memcheck.log
  rc=0
  "$root/scripts/with-display.sh" "$root/scripts/valgrind-hover.sh" --scenario "$work/brindlow" "$log" || rc=$?
  [[ -f "$log" ]] || { echo "valgrind-hover: memcheck wrote no log" >&2; exit 1; }

  # summary NAME: the byte count of one line of the leak summary (0 when there were no leaks).
  summary() {
    sed -n "s/.*$1: \([0-9,]*\) bytes.*/\1/p" "$log" | tail -n 1 | tr -d , | grep . || echo 0
  }
  errors=$(sed -n 's/.*ERROR SUMMARY: \([0-9]*\) errors.*/\1/p' "$log" | tail -n 1)
  definite=$(summary "definitely lost")
  indirect=$(summary "indirectly lost")
  suppressed=$(summary suppressed)
  echo "memcheck: ${errors:-?} errors; definitely lost $definite, indirectly lost $indirect bytes;" \
    "$suppressed bytes of system libraries suppressed"
  if [[ -z "$errors" ]] || ((rc != 0 || errors != 0 || definite != 0 || indirect != 0)); then
    echo "--- memcheck log" >&2
    cat "$log" >&2 2>/dev/null || echo "(no log written)" >&2
    echo "valgrind-hover: FAILED" >&2
    exit 1
  fi
  echo "valgrind-hover: passed"
  exit 0
fi

# The scenario, on the virtual display: the program is memcheck running the Debug build.
program=$2
log=$3
BRINDLOW=$(command -v valgrind)
# Everything runs many times slower under memcheck.
E2E_TIMEOUT=${E2E_TIMEOUT:-120}
# shellcheck source=tests/e2e/lib.sh
source "$root/tests/e2e/lib.sh"
# shellcheck source=tests/e2e/scene.sh
source "$root/tests/e2e/scene.sh"

e2e_start --tool=memcheck --leak-check=full --show-leak-kinds=definite,indirect \
  --errors-for-leak-kinds=definite,indirect --error-exitcode=99 --track-origins=yes \
  --num-callers=40 --child-silent-after-fork=yes --suppressions="$root/scripts/valgrind.supp" \
  --log-file="$log" "$program"
e2e_wait_window
scene_at_rest
e2e_wait_scene 6 "${SCENE[@]}"
e2e_log "window up"

e2e_move 76 128
sleep 2.5
e2e_wait_scene 6 "40 250 $(e2e_over 00FFFF 0.5 "$SCENE_BACKGROUND")" "76 66 $SCENE_BACKGROUND 0"
e2e_log "circle grown"

# Straight from the circle to the red rectangle, from there to the gradient rectangle: each move a
# leave and an enter.
e2e_move 230 240
sleep 2.5
e2e_wait_scene 6 "230 225 $SCENE_R2_FILL 0" "280 264 $SCENE_BACKGROUND 0" "76 128 0000FF 0"
e2e_log "red rectangle highlighted, circle back"

e2e_move 230 170
sleep 2.5
e2e_wait_scene 6 "176 130 $(scene_r1_fill 0.5)" "270 250 $(scene_r2_dim_fill "$SCENE_BACKGROUND")"
e2e_log "gradient rectangle turned, red rectangle dimmed"

e2e_move_out
sleep 2.5
scene_settled
e2e_wait_scene 6 "${SCENE[@]}"
e2e_log "settled after the pointer left the window"

e2e_close
e2e_wait_exit
case "$E2E_EXIT" in
  0) e2e_log "closed, exit code 0" ;;
  99) e2e_fail "memcheck reported errors (exit code 99)" ;;
  *) e2e_fail "exit code $E2E_EXIT after a close request, expected 0" ;;
esac
