#!/usr/bin/env bash
# Resizing the window through the window manager: widened to 1000 pixels, the strip takes the new
# width (it has no colour of its own, so only the background shows there) while the button stays
# at (5, 5)-(85, 45) and the shapes keep their places, and the background reaches the new edge;
# narrowed below the shapes' extent and widened again, the whole scene is drawn once more.
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"
# shellcheck source=tests/e2e/scene.sh
source "$(dirname "$0")/scene.sh"

scene_start_at_rest
# Room on the screen for 1000 pixels.
xdotool windowmove --sync "$E2E_WID" 0 0 >/dev/null || e2e_fail "xdotool could not move the window"

e2e_resize 1000 480
e2e_log "client area 1000x480"
e2e_wait_scene 6 "${SCENE[@]}" \
  "999 0 $SCENE_BACKGROUND 0" "999 25 $SCENE_BACKGROUND 0" "700 49 $SCENE_BACKGROUND 0" \
  "999 479 $SCENE_BACKGROUND 0" "800 300 $SCENE_BACKGROUND 0"
e2e_log "button and shapes in place, background painted to the new edge"

# Smaller than the shapes reach (right edge 281, bottom edge 265): they are cut off by the edge.
e2e_resize 200 150
e2e_wait_scene 6 "76 128 0000FF 0" "76 66 0000FF 0" "199 149 $SCENE_BACKGROUND 0" \
  "199 0 $SCENE_BACKGROUND 0" "12 38 $SCENE_BUTTON_FACE 0" "84 25 $SCENE_BUTTON_BORDER 0"
e2e_resize 640 480
e2e_wait_scene 6 "${SCENE[@]}"
e2e_log "narrowed to 200x150 and back: the whole scene again"

e2e_close_expect_success
