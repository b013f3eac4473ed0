#!/usr/bin/env bash
# Hover on Wayland: the pointer on the circle grows it, cyan and half transparent, within 2
# seconds, and the pointer leaving it to the background brings back the resting scene. The
# screenshots show the pointer's own image too, so no probe lies below and right of the pointer.
# shellcheck source=tests/e2e/wayland-lib.sh
source "$(dirname "$0")/wayland-lib.sh"
# shellcheck source=tests/e2e/scene.sh
source "$(dirname "$0")/scene.sh"

cyan=$(e2e_over 00FFFF 0.5 "$SCENE_BACKGROUND")
grown=(
  "40 250 $cyan"
  "70 120 $cyan"
  "145 320 $(e2e_over FFFF00 0.5 "$SCENE_BACKGROUND")"
  "145 330 $SCENE_BACKGROUND 0"
  "76 66 $SCENE_BACKGROUND 0"
)

scene_start_at_rest
e2e_move 76 128
sleep 2.5
e2e_wait_scene 6 "${grown[@]}"
e2e_log "grown"

e2e_move 600 400
sleep 2.5
e2e_wait_scene 6 "${SCENE[@]}"
e2e_log "back at rest"

e2e_close_expect_success
