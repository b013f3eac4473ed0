#!/usr/bin/env bash
# The Windows build under Wine: one window titled "Brindlow" with a client area of 640 x 480, placed
# by the window manager, showing the scene at rest; a close request ends it with exit code 0.
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"
# shellcheck source=tests/e2e/windows-lib.sh
source "$(dirname "$0")/windows-lib.sh"
# shellcheck source=tests/e2e/scene.sh
source "$(dirname "$0")/scene.sh"

scene_start_at_rest
read -r x y w h < <(e2e_geometry)
e2e_log "client area ${w}x${h} at ($x, $y)"
[[ "$w" == 640 && "$h" == 480 ]] || e2e_fail "client area is ${w}x${h}, expected 640x480"
read -r fx fy _ _ < <(e2e_frame_geometry)
((fx > 0 || fy > 0)) || e2e_fail "window opened at the screen's top-left corner"
[[ $(xdotool getwindowname "$E2E_WID") == Brindlow ]] || e2e_fail "title is not 'Brindlow'"
e2e_close_expect_success
e2e_log "closed, exit code 0"
