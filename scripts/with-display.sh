#!/usr/bin/env bash
# Usage: scripts/with-display.sh CMD [ARG...]
# Runs CMD against a private virtual X server (1280x1024x24) with a window manager, so that windows
# get frames, default placement and close requests as on a desktop. Exits with CMD's exit code.
# Several can run at once: the X server picks a free display number itself.
set -euo pipefail

DISPLAY_SCRIPT=with-display
# shellcheck source=scripts/display-lib.sh
source "$(dirname "$0")/display-lib.sh"
display_need Xvfb xdpyinfo openbox wmctrl

# -displayfd makes the server choose an unused display number and write it once it accepts
# connections, which is what keeps parallel runs from racing for the same number.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset \
  3>"$DISPLAY_WORKDIR/display" >"$DISPLAY_WORKDIR/xvfb.log" 2>&1 &
xvfb_pid=$!
display_started "$xvfb_pid"

display=""
# shellcheck disable=SC2317  # the readiness checks run through display_wait
display_number_known() {
  display=$(tr -dc '0-9' <"$DISPLAY_WORKDIR/display")
  [[ -n "$display" ]]
}
display_wait Xvfb "$xvfb_pid" "Xvfb did not report a display number" display_number_known
export DISPLAY=":$display"
# Clients must reach this server over X11, never a compositor the caller may have.
unset WAYLAND_DISPLAY

# shellcheck disable=SC2317
x_answers() { xdpyinfo >/dev/null 2>&1; }
display_wait Xvfb "$xvfb_pid" "X server $DISPLAY did not answer" x_answers

# The system's own configuration, so that a user's personal one cannot change placement or keys.
wm_args=(--sm-disable)
[[ -f /etc/xdg/openbox/rc.xml ]] && wm_args+=(--config-file /etc/xdg/openbox/rc.xml)
openbox "${wm_args[@]}" >"$DISPLAY_WORKDIR/openbox.log" 2>&1 &
wm_pid=$!
display_started "$wm_pid"

# Succeeds once the window manager has announced itself on the root window.
# shellcheck disable=SC2317
wm_announced() { wmctrl -m >/dev/null 2>&1; }
display_wait openbox "$wm_pid" "window manager did not come up" wm_announced

display_run "$@"
