#!/usr/bin/env bash
# Drags with the left button held. Only Button takes the pointer when pressed: dragged out of the
# window from it, its hot look still goes at the window's edge. A press anywhere else takes nothing:
# dragged onto the circle the circle is hovered, and dragged out of a narrowed window onto where
# Rectangle2 lies beyond the edge, Rectangle2 is never entered.
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"
# shellcheck source=tests/e2e/scene.sh
source "$(dirname "$0")/scene.sh"

# Inside Button (5, 5)-(85, 45), away from its caption and its border.
probe_x=12
probe_y=38

press() { xdotool mousedown 1 >/dev/null || e2e_fail "xdotool could not press the button"; }
release() { xdotool mouseup 1 >/dev/null || e2e_fail "xdotool could not release the button"; }

scene_start_at_rest
normal=$(e2e_client_pixel "$probe_x" "$probe_y")

# 1. Pressed on Button and dragged out of the window.
e2e_move 45 25
e2e_wait_other "$probe_x" "$probe_y" "$normal" "Button never showed its hot look" >/dev/null
press
e2e_move 50 30
e2e_move_out
e2e_wait_pixel "$probe_x" "$probe_y" "$normal"
release
e2e_log "dragged out of the window from Button: its hot look went at the edge"

# 2. Pressed on the background and dragged onto the circle: no capture, so the circle is hovered
# and grows (a point outside its resting outline but inside its grown one changes colour).
e2e_move 400 300
press
e2e_move 76 128
e2e_wait_other 150 128 "$SCENE_BACKGROUND" \
  "the circle was not hovered while the button was held" >/dev/null
release
e2e_move_out
e2e_wait_pixel 150 128 "$SCENE_BACKGROUND"
e2e_log "dragged from the background onto the circle: the circle was hovered"

# 3. The window narrowed to 200 pixels cuts Rectangle2, (184, 184)-(281, 265), at its edge. Pressed
# on the background and dragged beyond the edge to where Rectangle2 lies, then further out, and
# released: an entered Rectangle2 would highlight and dim, and never again show its initial look.
e2e_resize 200 480
e2e_move 150 300
press
e2e_move 250 230
sleep 1.2
e2e_move 260 400
sleep 1.2
release
xdotool mousemove --sync 1279 1023 >/dev/null || e2e_fail "could not park the pointer"
e2e_resize 640 480
# The shapes and the background as at rest; Button, pressed in the first drag, shows its focus.
shapes=()
for probe in "${SCENE[@]}"; do
  read -r cx cy _ <<<"$probe"
  ((cx <= 85 && cy <= 45)) || shapes+=("$probe")
done
e2e_wait_scene 6 "${shapes[@]}"
e2e_log "dragged beyond the edge of a narrowed window: Rectangle2 was never entered"

e2e_close_expect_success
