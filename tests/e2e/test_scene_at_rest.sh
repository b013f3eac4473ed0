#!/usr/bin/env bash
# Before any hover the window shows the scene of the form description: the plain background, the
# button with its caption, the gradient rectangle with its blue-to-green fill and red-to-yellow
# outline, the blue circle above it and the red rectangle at opacity 0.6 over the background and
# over a corner of the gradient rectangle.
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"
# shellcheck source=tests/e2e/scene.sh
source "$(dirname "$0")/scene.sh"

scene_start_at_rest
e2e_log "${#SCENE[@]} points of the resting scene as expected"

# The caption: dark text somewhere inside the button's border, none on the strip beside it.
# darkest AREA: the darkest grey, 0 to 255, in the area WxH+X+Y of the snapshot.
darkest() {
  convert -size "${size/ /x}" -depth 8 "rgb:$E2E_TMP/rest.rgb" -crop "$1" +repage -colorspace Gray \
    -format '%[fx:int(255 * minima)]' info:
}
size=$(e2e_client_snapshot "$E2E_TMP/rest.rgb")
inside=$(darkest 78x38+6+6)
beside=$(darkest 100x40+90+5)
e2e_log "darkest grey inside the button $inside, beside it $beside"
((inside < 96)) || e2e_fail "no caption inside the button (darkest grey $inside)"
((beside == 240)) || e2e_fail "something is drawn on the strip beside the button (darkest grey $beside)"

e2e_close_expect_success
