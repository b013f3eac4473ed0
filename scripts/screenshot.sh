#!/usr/bin/env bash
# Usage: scripts/with-display.sh scripts/screenshot.sh OUT.png
# Starts the program, waits until its window is placed and painted, saves a picture of the window
# with its frame to OUT.png, then closes it as a user would and checks that it ended cleanly.
out=${1:?usage: screenshot.sh OUT.png}
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/../tests/e2e/lib.sh"

e2e_start
e2e_wait_window
# The background shows beside every shape once the first paint is done.
e2e_wait_pixel 400 300 F0F0F0
read -r fx fy fw fh < <(e2e_frame_geometry)
e2e_screenshot "$E2E_TMP/screen.png"
convert "$E2E_TMP/screen.png" -crop "${fw}x${fh}+${fx}+${fy}" +repage "$out" ||
  e2e_fail "could not write $out"
e2e_close
e2e_wait_exit
[[ "$E2E_EXIT" == 0 ]] || e2e_fail "the program ended with exit code $E2E_EXIT"
echo "screenshot of the window saved to $out"
