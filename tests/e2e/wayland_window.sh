#!/usr/bin/env bash
# On a pure Wayland desktop (only WAYLAND_DISPLAY set, and again with SDL_VIDEODRIVER=wayland) the
# program is a native client: its window, titled "Brindlow" and known by the desktop entry's app
# id, has a 640 x 480 client area with the resting scene in it, repaints all of a larger client
# area after a resize, and a close request of the compositor ends the program with exit code 0.
# shellcheck source=tests/e2e/wayland-lib.sh
source "$(dirname "$0")/wayland-lib.sh"
# shellcheck source=tests/e2e/scene.sh
source "$(dirname "$0")/scene.sh"

for driver in "" wayland; do
  e2e_log "SDL_VIDEODRIVER=${driver:-(unset)}"
  if [[ -n "$driver" ]]; then export SDL_VIDEODRIVER=$driver; else unset SDL_VIDEODRIVER; fi
  scene_start_at_rest
  read -r _ _ w h title < <(e2e_sway_window)
  [[ "$title" == Brindlow ]] || e2e_fail "window titled '$title', expected 'Brindlow'"
  ((w == 640 && h == 480)) || e2e_fail "client area ${w}x${h}, expected 640x480"
  e2e_log "window 'Brindlow' ($E2E_APP_ID), 640x480, ${#SCENE[@]} points of the resting scene"

  # Larger (sway's size includes the title bar and border): the new strips are painted with the
  # background, and the shapes stay where they were.
  e2e_resize 800 600
  for ((i = 0; i < 50; i++)); do
    read -r _ _ w h _ < <(e2e_sway_window)
    ((w > 700 && h > 520)) && break
    sleep 0.1
  done
  ((w > 700 && h > 520)) || e2e_fail "client area ${w}x${h} after the resize, expected about 800x600"
  e2e_wait_scene 6 "$((w - 3)) $((h - 3)) $SCENE_BACKGROUND 0" "$((w - 3)) 100 $SCENE_BACKGROUND 0" \
    "100 $((h - 3)) $SCENE_BACKGROUND 0" "76 128 0000FF 0" "639 479 $SCENE_BACKGROUND 0"
  e2e_log "resized to ${w}x${h} and repainted"

  e2e_close_expect_success
done
