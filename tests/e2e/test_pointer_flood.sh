#!/usr/bin/env bash
# Thousands of real pointer moves over the shapes, between them and in and out of the window, in
# sweeps and in jumps, in bursts faster than the animation timer ticks and in paced runs, while
# animations are running: afterwards the program still answers, the scene settles once the last
# movement has ended, and a close request still ends it with exit code 0.
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"
# shellcheck source=tests/e2e/scene.sh
source "$(dirname "$0")/scene.sh"

moves=${FLOOD_MOVES:-4000}
batch=250

scene_start_at_rest
read -r x y w h < <(e2e_geometry)

# The moves, as xdotool commands in screen pixels: segments from the last point to a new target,
# taken in one jump or in 5 to 30 steps; targets on the shapes and in their overlaps (mostly), on
# the background, or outside the window. A fixed seed keeps every run the same, wherever the
# window manager placed the window.
awk -v x="$x" -v y="$y" -v w="$w" -v h="$h" -v total="$moves" '
  function target(k) {
    k = rand()
    if (k < 0.55) { tx = int(rand() * 300); ty = 50 + int(rand() * 280) }       # the shapes
    else if (k < 0.8) { tx = int(rand() * w); ty = int(rand() * h) }           # anywhere inside
    else {                                                                      # outside
      # To the left where the screen has room for it there, else to the right.
      tx = x >= 220 ? -10 - int(rand() * 200) : w + 10 + int(rand() * 200)
      ty = int(rand() * (h + 200)) - 100
    }
    tx += x; ty += y; if (ty < 0) ty = 0
  }
  BEGIN {
    srand(20240601)
    cx = x + w - 100; cy = y + h - 100; n = 0
    while (n < total) {
      target()
      steps = rand() < 0.4 ? 1 : 5 + int(rand() * 26)
      paced = rand() < 0.5
      for (i = 1; i <= steps && n < total; i++) {
        px = int(cx + (tx - cx) * i / steps); py = int(cy + (ty - cy) * i / steps)
        printf "mousemove %d %d%s\n", px, py, paced ? " sleep 0.01" : ""
        n++
      }
      cx = tx; cy = ty
    }
  }' >"$E2E_TMP/moves"
e2e_log "$(wc -l <"$E2E_TMP/moves") moves, $(grep -c sleep "$E2E_TMP/moves") of them paced at 10 ms"

start=$SECONDS
split -l "$batch" "$E2E_TMP/moves" "$E2E_TMP/batch."
for part in "$E2E_TMP"/batch.*; do
  # shellcheck disable=SC2046  # one xdotool run per batch, the commands chained
  xdotool $(cat "$part") >/dev/null || e2e_fail "xdotool failed in the flood"
  kill -0 "$E2E_PID" 2>/dev/null || e2e_fail "the program ended during the flood"
done
e2e_log "flood sent in $((SECONDS - start)) s"

# The last movement leaves the window; every animation then ends within 2 seconds.
e2e_move_out
sleep 2.5
scene_settled
e2e_wait_scene 6 "${SCENE[@]}"
e2e_log "settled: circle and gradient rectangle at rest, red rectangle dimmed"

# Still answering: a fresh hover highlights the red rectangle, and no error box has opened.
e2e_move 230 240
sleep 1.5
e2e_wait_scene 6 "230 225 $SCENE_R2_FILL 0" "230 260 000000 0" "280 264 $SCENE_BACKGROUND 0"
windows=$(wmctrl -l | wc -l)
((windows == 1)) || e2e_fail "$windows windows open, expected only the main window: $(wmctrl -l)"
e2e_log "still answering"

e2e_close_expect_success
