#!/usr/bin/env bash
# At 144 dots per inch (scale 1.5, as the display settings set it) the client area is 960 x 720
# physical pixels and the scene is drawn at that scale: each probe of the resting scene at 1.5
# times its place.
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"
# shellcheck source=tests/e2e/windows-lib.sh
source "$(dirname "$0")/windows-lib.sh"
# shellcheck source=tests/e2e/scene.sh
source "$(dirname "$0")/scene.sh"

win_reg_set 'HKCU\Control Panel\Desktop' LogPixels REG_DWORD 144
e2e_start
e2e_wait_window
read -r _ _ w h < <(e2e_geometry)
[[ "$w" == 960 && "$h" == 720 ]] || e2e_fail "client area is ${w}x${h}, expected 960x720"
# Probes well inside each area, where the scale moves no edge across them.
e2e_wait_scene 6 \
  "600 450 $SCENE_BACKGROUND 0" \
  "959 719 $SCENE_BACKGROUND 0" \
  "114 192 0000FF 0" \
  "405 375 $(e2e_over "$SCENE_R2_FILL" 0.6 "$SCENE_BACKGROUND")" \
  "18 57 $SCENE_BUTTON_FACE 0"
# The pointer in physical pixels: the circle at its resting centre grows.
e2e_move 114 192
e2e_wait_other 60 375 "$SCENE_BACKGROUND" "the circle did not grow under the pointer" >/dev/null
e2e_close_expect_success
