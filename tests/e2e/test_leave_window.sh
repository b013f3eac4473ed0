#!/usr/bin/env bash
# The pointer leaving the window straight from a shape counts as leaving the shape: the circle
# shrinks back, the gradient rectangle turns back and the red rectangle dims, as after a move onto
# the background.
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"
# shellcheck source=tests/e2e/scene.sh
source "$(dirname "$0")/scene.sh"

scene_start_at_rest

# Each from the outside straight onto the shape, and once the hover look is complete straight out.
e2e_move 76 128
sleep 2.5
e2e_wait_scene 6 "40 250 $(e2e_over 00FFFF 0.5 "$SCENE_BACKGROUND")" "76 66 $SCENE_BACKGROUND 0"
e2e_move_out
sleep 2.5
e2e_wait_scene 6 "${SCENE[@]}"
e2e_log "circle: back at rest after the pointer left the window"

e2e_move 230 170
sleep 2.5
e2e_wait_scene 6 "176 130 $(scene_r1_fill 0.5)" "230 170 $SCENE_BACKGROUND 0"
e2e_move_out
sleep 2.5
e2e_wait_scene 6 "${SCENE[@]}"
e2e_log "gradient rectangle: straight again after the pointer left the window"

e2e_move 230 240
sleep 1.5
e2e_wait_scene 6 "230 225 $SCENE_R2_FILL 0" "230 260 000000 0" "280 264 $SCENE_BACKGROUND 0"
e2e_move_out
sleep 1.5
scene_settled
e2e_wait_scene 6 "${SCENE[@]}"
e2e_log "red rectangle: dimmed after the pointer left the window"

e2e_close_expect_success
