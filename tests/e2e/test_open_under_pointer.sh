#!/usr/bin/env bash
# A window that opens under a resting pointer enters nothing until the pointer moves, although the
# X server reports a motion when the window appears beneath it; the first real move does enter.
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"

# Inside Circle1 (centre (76.5, 128.5), radius 64.5) and clear of the pointer's own image.
probe_x=60
probe_y=110
blue=0000FF

# Where the window manager puts the window: a first run shows it, a second opens in the same place.
e2e_start
e2e_wait_window
read -r x y _ _ < <(e2e_geometry)
e2e_close
e2e_wait_exit
e2e_log "the window opens at ($x, $y)"

# The pointer rests where the circle's centre will be.
xdotool mousemove --sync $((x + 76)) $((y + 128)) >/dev/null || e2e_fail "could not move the pointer"
"$BRINDLOW" >"$E2E_LOG" 2>&1 &
# shellcheck disable=SC2034  # lib.sh waits for it and ends it
E2E_PID=$!
e2e_wait_window
read -r x2 y2 _ _ < <(e2e_geometry)
[[ "$x2 $y2" == "$x $y" ]] || e2e_fail "the window opened at ($x2, $y2) the second time, not ($x, $y)"
e2e_wait_pixel 400 300 F0F0F0
e2e_wait_pixel "$probe_x" "$probe_y" "$blue"
# The circle's hover look changes its fill within a tenth of its 2-second animation.
sleep 1
got=$(e2e_client_pixel "$probe_x" "$probe_y")
e2e_same_colour "$got" "$blue" || e2e_fail "the circle was entered without a move: $got"
e2e_log "circle still at rest under the resting pointer"

# One pixel is a move.
e2e_move 77 128
got=$(e2e_wait_other "$probe_x" "$probe_y" "$blue" "the circle was not entered by a move")
e2e_log "entered after the first move: $got"

e2e_close
e2e_wait_exit
[[ "$E2E_EXIT" == 0 ]] || e2e_fail "exit code $E2E_EXIT after a close request, expected 0"
