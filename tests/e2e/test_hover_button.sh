#!/usr/bin/env bash
# Real pointer motion over Button shows its hot look, and the look goes again when the pointer moves
# on to the background and when it leaves the window altogether.
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"

# Inside Button (5, 5)-(85, 45), away from its caption and its border.
probe_x=12
probe_y=38

e2e_start
e2e_wait_window
# Painted, and with nothing hovered: the pointer rests outside the window.
e2e_wait_pixel 400 300 F0F0F0
normal=$(e2e_client_pixel "$probe_x" "$probe_y")
e2e_log "button at rest: $normal"
e2e_same_colour "$normal" F0F0F0 && e2e_fail "the button is not drawn at client ($probe_x, $probe_y)"

e2e_move 45 25
hot=$(e2e_wait_other "$probe_x" "$probe_y" "$normal")
e2e_log "button under the pointer: $hot"

# Onto the background of the window: the button is left.
e2e_move 400 300
e2e_wait_pixel "$probe_x" "$probe_y" "$normal"
e2e_log "pointer on the background: back to $normal"

# Over it again, then out of the window: leaving the window leaves the button.
e2e_move 45 25
e2e_wait_pixel "$probe_x" "$probe_y" "$hot"
read -r x y w h < <(e2e_geometry)
xdotool mousemove --sync $((x + w + 100)) $((y + h + 100)) >/dev/null ||
  e2e_fail "could not move the pointer out of the window"
e2e_wait_pixel "$probe_x" "$probe_y" "$normal"
e2e_log "pointer outside the window: back to $normal"

e2e_close
e2e_wait_exit
[[ "$E2E_EXIT" == 0 ]] || e2e_fail "exit code $E2E_EXIT after a close request, expected 0"
