#!/usr/bin/env bash
# Usage: scripts/with-wayland.sh CMD [ARG...]
# Runs CMD against a private headless Wayland compositor (sway, one 1280x1024 output, software
# rendering, no X server and no input devices), the way a user of a pure Wayland desktop runs the
# program: only WAYLAND_DISPLAY is set. CMD also gets SWAYSOCK, to drive the compositor with
# swaymsg. Exits with CMD's exit code. E2E_WAYLAND_SCALE=2 gives the output that scale.
#
# sway refuses to run as root; it runs in a user namespace of its own as an ordinary user, and
# the caller, root or not, connects to its socket.
set -euo pipefail

DISPLAY_SCRIPT=with-wayland
# shellcheck source=scripts/display-lib.sh
source "$(dirname "$0")/display-lib.sh"
display_need sway swaymsg grim unshare

runtime=$DISPLAY_WORKDIR/runtime
mkdir -m 700 "$runtime"

# Windows keep the size they ask for, and nothing else is on the screen.
cat >"$DISPLAY_WORKDIR/config" <<CONFIG
output HEADLESS-1 resolution 1280x1024 scale ${E2E_WAYLAND_SCALE:-1}
for_window [title=".*"] floating enable
default_border normal
CONFIG

# The user's own settings are no part of the test: a fixed, minimal environment.
uid=$(id -u)
map=(--map-user=1000 --map-group=1000)
((uid == 0)) || map=(--map-root-user)
env -i PATH="$PATH" HOME="$DISPLAY_WORKDIR" XDG_RUNTIME_DIR="$runtime" \
  WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
  unshare --user "${map[@]}" sway -c "$DISPLAY_WORKDIR/config" >"$DISPLAY_WORKDIR/sway.log" 2>&1 &
sway_pid=$!
display_started "$sway_pid"

socket="" ipc=""
# shellcheck disable=SC2317  # runs through display_wait
sway_answers() {
  socket=$(cd "$runtime" && compgen -G 'wayland-*[0-9]' | head -n 1 || true)
  ipc=$(compgen -G "$runtime/sway-ipc.*.sock" | head -n 1 || true)
  [[ -n "$socket" && -n "$ipc" ]] && SWAYSOCK=$ipc swaymsg -t get_version >/dev/null 2>&1
}
display_wait sway "$sway_pid" "sway did not answer" sway_answers

export XDG_RUNTIME_DIR=$runtime WAYLAND_DISPLAY=$socket SWAYSOCK=$ipc
# Clients must reach this compositor, never an X server the caller may have.
unset DISPLAY
display_run "$@"
