#!/usr/bin/env bash
# The program opens one 640 x 480 window titled "Brindlow" where the window manager places new
# windows, takes no keymap events, paints the plain background, and ends with exit code 0 on an
# ordinary close request.
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"

e2e_start
e2e_wait_window

read -r x y w h < <(e2e_geometry)
e2e_log "client area ${w}x${h} at ($x, $y)"
[[ "$w" == 640 && "$h" == 480 ]] || e2e_fail "client area is ${w}x${h}, expected 640x480"

read -r fx fy fw fh < <(e2e_frame_geometry)
e2e_log "frame ${fw}x${fh} at ($fx, $fy)"
((fx > 0 || fy > 0)) || e2e_fail "window opened at the screen's top-left corner"
[[ $(xdotool getwindowname "$E2E_WID") == Brindlow ]] || e2e_fail "title is not 'Brindlow'"

# No keymap events: SDL would answer each one, sent at every entry of the pointer, with four round
# trips to the server before the hover could start.
if xwininfo -events -id "$E2E_WID" | grep -q KeymapState; then
  e2e_fail "the window still takes keymap events"
fi

# Below the button strip and beside every shape: only the background shows there.
e2e_wait_pixel 400 300 F0F0F0

e2e_close
e2e_wait_exit
[[ "$E2E_EXIT" == 0 ]] || e2e_fail "exit code $E2E_EXIT after a close request, expected 0"
e2e_log "closed, exit code 0"
