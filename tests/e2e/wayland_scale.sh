#!/usr/bin/env bash
# The output's scale changes under the running program, from 1 to 2 and back: the window keeps its
# 640 x 480 logical client area and draws at twice the pixels, crisp (the circle's edge and the
# red rectangle's 1-pixel outline take two physical pixels, not a blur of one), and hover still
# finds the circle through the new pointer conversion.
# shellcheck source=tests/e2e/wayland-lib.sh
source "$(dirname "$0")/wayland-lib.sh"
# shellcheck source=tests/e2e/scene.sh
source "$(dirname "$0")/scene.sh"

scene_start_at_rest
e2e_log "scale 1: the resting scene"

swaymsg output '*' scale 2 >/dev/null || e2e_fail "sway could not change the output's scale"
# The output is 640 x 512 logical pixels now: the window goes to its top-left corner without a
# frame, so that all of it shows.
swaymsg "[app_id=\"$E2E_APP_ID\"] border none, move position 0 0" >/dev/null
# Probes in physical pixels, twice the logical ones: the circle's top edge (logical radius 62.5
# about (76.5, 128.5)) lies between physical rows 127 and 132, which an image of scale 1 scaled
# up would not.
e2e_wait_scene 6 "152 256 0000FF 0" "1200 900 $SCENE_BACKGROUND 0" "1279 959 $SCENE_BACKGROUND 0" \
  "152 132 0000FF 0" "152 127 $SCENE_BACKGROUND 0"
read -r _ _ w h _ < <(e2e_sway_window)
((w == 640 && h == 480)) || e2e_fail "client area ${w}x${h} logical at scale 2, expected 640x480"
size=$(e2e_client_snapshot "$E2E_TMP/x2.rgb")
[[ "$size" == "1280 960" ]] || e2e_fail "client area $size physical pixels at scale 2, expected 1280 960"
e2e_log "scale 2: 640x480 logical, 1280x960 pixels, the scene at twice the pixels"

e2e_move 76 128
sleep 2.5
e2e_wait_scene 6 "80 500 $(e2e_over 00FFFF 0.5 "$SCENE_BACKGROUND")" "140 240 $(e2e_over 00FFFF 0.5 "$SCENE_BACKGROUND")"
e2e_log "scale 2: hover grows the circle"
e2e_move 600 400

swaymsg output '*' scale 1 >/dev/null || e2e_fail "sway could not change the output's scale"
sleep 2.5
scene_at_rest
e2e_wait_scene 6 "${SCENE[@]}"
e2e_log "back at scale 1: the resting scene"

e2e_close_expect_success
