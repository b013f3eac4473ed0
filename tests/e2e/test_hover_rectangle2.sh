#!/usr/bin/env bash
# The pointer on the red rectangle: within 1 second it is opaque with a 10-pixel black outline and
# corners rounded with radius 10; the pointer leaving it dims it within 1 second to opacity 0.5
# with a 1-pixel red outline and square corners (not back to its starting 0.6 and 2 pixels).
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"
# shellcheck source=tests/e2e/scene.sh
source "$(dirname "$0")/scene.sh"

# Highlighted: the outline covers the 10 pixels inside the bounds (184, 184)-(281, 265); its centre
# line turns the corners with radius 10 about (199, 199), (266, 199), (266, 250) and (199, 250), so
# the very corner pixels, 20.5 from those centres, are beyond its outer radius 15.
highlighted=(
  "230 225 $SCENE_R2_FILL 0"
  "200 200 $SCENE_R2_FILL 0" # opaque over Rectangle1
  "230 260 000000 0"
  "276 225 000000 0"
  "186 225 000000 0"
  "274 258 000000 0" # in the rounded outline
  "280 264 $SCENE_BACKGROUND 0"
  "184 264 $SCENE_BACKGROUND 0"
  "280 184 $SCENE_BACKGROUND 0"
  "278 262 $SCENE_BACKGROUND 0"
)

scene_start_at_rest

e2e_move 230 240
sleep 1.5 # past the 1-second highlight
e2e_wait_scene 6 "${highlighted[@]}"
e2e_log "highlighted"

e2e_move 400 300
sleep 1.5
scene_settled
e2e_wait_scene 6 "${SCENE[@]}"
e2e_log "dimmed to 0.5 with a 1-pixel outline and square corners; the other shapes untouched"

e2e_close_expect_success
