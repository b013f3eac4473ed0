#!/usr/bin/env bash
# The pointer on the circle: within 2 seconds it grows to twice its size about its top-left corner,
# half transparent, cyan, with an 8-pixel yellow outline; the pointer leaving it to the background
# brings back the resting look within 2 seconds. Checked once each movement has ended.
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"
# shellcheck source=tests/e2e/scene.sh
source "$(dirname "$0")/scene.sh"

# The grown circle: centre (145, 193); fill to radius 125, outline over radii 121 to 129 (its inner
# half over the fill: no group opacity), everything at opacity 0.5.
cyan=$(e2e_over 00FFFF 0.5 "$SCENE_BACKGROUND")
grown=(
  "40 250 $cyan"   # radius 119.3: grown fill, away from the resting circle and Rectangle2
  "70 120 $cyan"   # where the resting circle was blue
  "145 320 $(e2e_over FFFF00 0.5 "$SCENE_BACKGROUND")" # radius 127.5: outline only
  "145 316 $(e2e_over FFFF00 0.5 "$cyan")"              # radius 123.5: outline over fill
  "145 330 $SCENE_BACKGROUND 0"                         # radius 137.5: beyond it
  "300 193 $SCENE_BACKGROUND 0"
  "76 66 $SCENE_BACKGROUND 0" # the resting circle's top lies outside the grown one
)

scene_start_at_rest

e2e_move 76 128
sleep 2.5 # past the 2-second growth
e2e_wait_scene 6 "${grown[@]}"
e2e_log "grown"

e2e_move 600 400
sleep 2.5
e2e_wait_scene 6 "${SCENE[@]}"
e2e_log "back at rest: the whole scene as before the hover"

e2e_close_expect_success
