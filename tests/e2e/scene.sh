# shellcheck shell=bash
# The main form's scene as the end-to-end tests expect to see it: probe points in client pixels with
# the colour each shows in a resting or finished state, derived from the form's geometry and colours
# (not read off a screenshot). Source after lib.sh. A probe names pixel (X, Y), whose centre is
# (X + 0.5, Y + 0.5); each entry reads "X Y RRGGBB [TOLERANCE]" for e2e_wait_scene.

# Colours of the form.
SCENE_BACKGROUND=F0F0F0
SCENE_R1_TOP=082EE7      # Rectangle1's fill at its top edge ...
SCENE_R1_BOTTOM=06BA39   # ... and at its bottom edge
SCENE_R1_STROKE_A=E40505 # Rectangle1's outline at its top-right corner ...
SCENE_R1_STROKE_B=FBF836 # ... and at its bottom-left corner
SCENE_R2_FILL=F50202
SCENE_BUTTON_FACE=FBFBFB
SCENE_BUTTON_BORDER=B4B4B4

# scene_r1_fill T: Rectangle1's fill at the fraction T from its top (blue) edge to its bottom
# (green) edge of the fill's gradient, which spans the drawing rectangle's height 48 (from y 161
# to 209 when straight).
scene_r1_fill() { e2e_mix "$SCENE_R1_TOP" "$SCENE_R1_BOTTOM" "$1"; }

# scene_r1_straight Y: the fill of the straight Rectangle1 in pixel row Y.
scene_r1_straight() { scene_r1_fill "$(awk -v y="$1" 'BEGIN { print (y + 0.5 - 161) / 48 }')"; }

# Rectangle2 dimmed by a leave: opacity 0.5, 1-pixel red outline centred on its bounds' inner pixel
# row, so the fill (reaching the middle of the outline) covers half of that row beneath it.
scene_r2_dim_fill() { e2e_over "$SCENE_R2_FILL" 0.5 "$1"; }
scene_r2_dim_edge() { e2e_over FF0000 0.5 "$(e2e_over "$SCENE_R2_FILL" 0.25 "$1")"; }
# In a square corner pixel of the outline the fill covers a quarter.
scene_r2_dim_corner() { e2e_over FF0000 0.5 "$(e2e_over "$SCENE_R2_FILL" 0.125 "$1")"; }

# The scene before any hover: background, button, the gradient rectangle with its outline corners,
# the blue circle, the red rectangle at opacity 0.6 over the background and over Rectangle1.
scene_at_rest() {
  SCENE=(
    "400 300 $SCENE_BACKGROUND 0"
    "639 479 $SCENE_BACKGROUND 0"
    "100 30 $SCENE_BACKGROUND 0" # the strip beside the button has no colour of its own
    "176 163 $(scene_r1_straight 163)"
    "176 207 $(scene_r1_straight 207)"
    "240 160 $SCENE_R1_STROKE_A"
    "112 209 $SCENE_R1_STROKE_B"
    "120 180 $(scene_r1_straight 180)"
    "76 128 0000FF 0"
    "76 66 0000FF 0"
    "40 250 $SCENE_BACKGROUND 0"
    "270 250 $(e2e_over "$SCENE_R2_FILL" 0.6 "$SCENE_BACKGROUND")"
    "200 200 $(e2e_over "$SCENE_R2_FILL" 0.6 "$(scene_r1_straight 200)")"
  )
  scene_button
}

# scene_button: appends the button at rest, (5, 5)-(85, 45) with a 1-pixel border, to SCENE.
scene_button() {
  SCENE+=(
    "12 38 $SCENE_BUTTON_FACE 0"
    "5 25 $SCENE_BUTTON_BORDER 0"
    "84 25 $SCENE_BUTTON_BORDER 0"
    "45 5 $SCENE_BUTTON_BORDER 0"
    "45 44 $SCENE_BUTTON_BORDER 0"
    "4 25 $SCENE_BACKGROUND 0"
    "85 25 $SCENE_BACKGROUND 0"
    "45 4 $SCENE_BACKGROUND 0"
    "45 45 $SCENE_BACKGROUND 0"
  )
}

# The circle and the gradient rectangle at rest and Rectangle2 dimmed: how the scene settles once
# the pointer has been over every shape and left them all.
scene_settled() {
  SCENE=(
    "400 300 $SCENE_BACKGROUND 0"
    "176 163 $(scene_r1_straight 163)"
    "176 207 $(scene_r1_straight 207)"
    "120 180 $(scene_r1_straight 180)"
    "176 130 $SCENE_BACKGROUND 0"
    "76 128 0000FF 0"
    "76 66 0000FF 0"
    "40 250 $SCENE_BACKGROUND 0"
    "270 250 $(scene_r2_dim_fill "$SCENE_BACKGROUND")"
    "230 263 $(scene_r2_dim_fill "$SCENE_BACKGROUND")"
    "230 264 $(scene_r2_dim_edge "$SCENE_BACKGROUND")"
    "230 265 $SCENE_BACKGROUND 0"
    "280 264 $(scene_r2_dim_corner "$SCENE_BACKGROUND")" # square again
    "200 200 $(scene_r2_dim_fill "$(scene_r1_straight 200)")"
  )
  scene_button
}

# Starts the program and waits until its window shows the resting scene; SCENE then holds its
# points, for the tests that come back to it.
scene_start_at_rest() {
  e2e_start
  e2e_wait_window
  scene_at_rest
  e2e_wait_scene 6 "${SCENE[@]}"
}
