#!/usr/bin/env bash
# The pointer on the gradient rectangle where nothing lies above it: within 2 seconds it turns
# clockwise by 90 degrees about its centre (176.5, 185), and the pointer leaving it turns it back
# within 2 seconds.
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"
# shellcheck source=tests/e2e/scene.sh
source "$(dirname "$0")/scene.sh"

# Turned, it covers (151.5, 120.5)-(201.5, 249.5): its top (blue) edge is now on the right, the
# fill's 48-pixel gradient running from x 200.5 (blue) to 152.5 (green), and the outline's
# yellow end at the top-left corner of the drawing rectangle (152.5, 121.5).
turned=(
  "176 130 $(scene_r1_fill 0.5)"     # x 176.5: halfway
  "160 240 $(scene_r1_fill 0.8333)"  # x 160.5: 40 of 48 towards green
  "152 121 $SCENE_R1_STROKE_B"
  "230 170 $SCENE_BACKGROUND 0" # under the pointer, which the turn left behind
  "120 180 $SCENE_BACKGROUND 0"
  "176 207 $(scene_r1_fill 0.5)" # the straight rectangle's bottom row, now across the middle
)

scene_start_at_rest

e2e_move 230 170
sleep 2.5 # past the 2-second turn
e2e_wait_scene 6 "${turned[@]}"
e2e_log "turned by 90 degrees"

e2e_move 400 300
sleep 2.5
e2e_wait_scene 6 "${SCENE[@]}" "176 130 $SCENE_BACKGROUND 0" "230 170 $(scene_r1_straight 170)"
e2e_log "straight again: the whole scene as before the hover"

e2e_close_expect_success
