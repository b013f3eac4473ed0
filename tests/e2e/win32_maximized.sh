#!/usr/bin/env bash
# Started maximised (`start /max`, the show command of the process's start-up information), the
# window fills the screen's work area and the form is laid out across it: the button strip spans
# the whole width and the background reaches the right edge.
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"
# shellcheck source=tests/e2e/windows-lib.sh
source "$(dirname "$0")/windows-lib.sh"
# shellcheck source=tests/e2e/scene.sh
source "$(dirname "$0")/scene.sh"

xdotool mousemove --sync 1279 1023 >/dev/null 2>&1 || true
exe=$(winepath -w "${BRINDLOW_EXE:-$E2E_ROOT/build/windows/brindlow.exe}" 2>/dev/null) ||
  e2e_fail "winepath could not name the program"
"${WIN_WINE[@]}" --wait-session
"${WIN_WINE[@]}" start /max /wait "$exe" >"$E2E_LOG" 2>&1 &
E2E_PID=$!
e2e_wait_window
read -r _ _ w h < <(e2e_geometry)
e2e_log "client area ${w}x${h}"
((w > 1000 && h > 700)) || e2e_fail "client area is ${w}x${h}: not maximised on a 1280x1024 screen"
e2e_wait_scene 6 \
  "$((w - 1)) $((h - 1)) $SCENE_BACKGROUND 0" \
  "$((w - 20)) 25 $SCENE_BACKGROUND 0" \
  "76 128 0000FF 0" \
  "12 38 $SCENE_BUTTON_FACE 0"
e2e_close_expect_success
