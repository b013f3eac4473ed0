# shellcheck shell=bash
# Helpers for end-to-end tests under a Wayland compositor (scripts/with-wayland.sh provides one):
# the same helpers as lib.sh, with the window found, framed, resized and closed through sway's
# own interface and the screen read with grim. Source this file instead of lib.sh.

E2E_WAYLAND=1
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

[[ -n "${WAYLAND_DISPLAY:-}" && -n "${SWAYSOCK:-}" ]] ||
  e2e_fail "no Wayland compositor; run this under scripts/with-wayland.sh"
# The desktop entry's name, which the compositor knows the window by.
E2E_APP_ID=io.brindlow.Brindlow

# e2e_sway_window: prints "X Y WIDTH HEIGHT TITLE" of the program's client area in the output's
# logical pixels, or nothing while it has no window.
e2e_sway_window() {
  swaymsg -t get_tree 2>/dev/null | python3 -c '
import json, sys
def walk(node):
    if node.get("app_id") == sys.argv[1] and node.get("pid"):
        r, w = node["rect"], node["window_rect"]
        print(r["x"] + w["x"], r["y"] + w["y"], w["width"], w["height"], node.get("name"))
        return True
    return any(walk(c) for c in node.get("nodes", []) + node.get("floating_nodes", []))
walk(json.load(sys.stdin))' "$E2E_APP_ID"
}

e2e_start() {
  [[ -x "$BRINDLOW" ]] || e2e_fail "program not built: $BRINDLOW"
  "$BRINDLOW" "$@" >"$E2E_LOG" 2>&1 &
  E2E_PID=$!
}

# e2e_wait_window: waits until the compositor shows the program's window with a client area.
e2e_wait_window() {
  local start=$SECONDS info
  while ((SECONDS - start < E2E_TIMEOUT)); do
    kill -0 "$E2E_PID" 2>/dev/null || e2e_fail "the program ended before its window showed"
    info=$(e2e_sway_window)
    if [[ -n "$info" ]]; then
      read -r _ _ w h _ <<<"$info"
      ((w > 0 && h > 0)) && return 0
    fi
    sleep 0.1
  done
  e2e_fail "no window with app id $E2E_APP_ID within ${E2E_TIMEOUT} s"
}

# e2e_output_scale: the output's scale (a whole number here); screenshots are in its pixels.
e2e_output_scale() {
  swaymsg -t get_outputs | python3 -c 'import json, sys; print(int(json.load(sys.stdin)[0]["scale"]))'
}

# e2e_geometry: "X Y WIDTH HEIGHT" of the client area in the screenshot's pixels.
e2e_geometry() {
  local x y w h s
  read -r x y w h _ < <(e2e_sway_window) || e2e_fail "the program has no window"
  s=$(e2e_output_scale)
  echo $((x * s)) $((y * s)) $((w * s)) $((h * s))
}

e2e_screenshot() {
  grim -t png "$1" 2>/dev/null || e2e_fail "screenshot failed"
}

# e2e_resize W H: asks the compositor to give the client area W x H logical pixels.
e2e_resize() {
  swaymsg "[app_id=\"$E2E_APP_ID\"] resize set width $1 px height $2 px" >/dev/null ||
    e2e_fail "sway could not resize the window"
}

# e2e_close: the compositor's close request, as its close button or shortcut would send it.
e2e_close() {
  swaymsg "[app_id=\"$E2E_APP_ID\"] kill" >/dev/null || e2e_fail "sway could not send a close request"
}

# The virtual pointer (tests/e2e/tools/wayland-pointer.c), started by the first e2e_move.
E2E_POINTER=${E2E_POINTER:-$(dirname "$BRINDLOW")/wayland-pointer}
E2E_POINTER_IN="" E2E_POINTER_OUT=""

# e2e_move CX CY: moves the pointer to client point (CX, CY) and returns once the compositor has
# handled the move.
e2e_move() {
  local x y ok
  if [[ -z "$E2E_POINTER_IN" ]]; then
    [[ -x "$E2E_POINTER" ]] || e2e_fail "pointer tool not built: $E2E_POINTER"
    local size
    size=$(swaymsg -t get_outputs | python3 -c 'import json, sys
r = json.load(sys.stdin)[0]["rect"]; print(r["width"], r["height"])')
    # shellcheck disable=SC2086  # width and height
    coproc E2E_POINTER_PROC { "$E2E_POINTER" $size; }
    E2E_POINTER_IN=${E2E_POINTER_PROC[1]} E2E_POINTER_OUT=${E2E_POINTER_PROC[0]}
    read -r -t "$E2E_TIMEOUT" ok <&"$E2E_POINTER_OUT" && [[ "$ok" == ok ]] ||
      e2e_fail "the compositor gave no virtual pointer"
  fi
  read -r x y _ _ _ < <(e2e_sway_window)
  echo "$((x + $1)) $((y + $2))" >&"$E2E_POINTER_IN"
  read -r -t "$E2E_TIMEOUT" ok <&"$E2E_POINTER_OUT" && [[ "$ok" == ok ]] ||
    e2e_fail "could not move the pointer to client ($1, $2)"
}
