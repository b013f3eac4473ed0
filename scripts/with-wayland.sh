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

if (($# == 0)); then
  echo "usage: $0 CMD [ARG...]" >&2
  exit 2
fi
for tool in sway swaymsg grim unshare; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "with-wayland: '$tool' is missing; run scripts/install-deps.sh" >&2
    exit 2
  fi
done

workdir=$(mktemp -d "${TMPDIR:-/tmp}/with-wayland.XXXXXX")
runtime=$workdir/runtime
mkdir -m 700 "$runtime"
sway_pid=""

# shellcheck disable=SC2317  # called through the EXIT trap
cleanup() {
  if [[ -n "$sway_pid" ]]; then
    kill "$sway_pid" 2>/dev/null || true
    for _ in $(seq 50); do kill -0 "$sway_pid" 2>/dev/null || break; sleep 0.1; done
    kill -9 "$sway_pid" 2>/dev/null || true
    wait "$sway_pid" 2>/dev/null || true
  fi
  rm -rf "$workdir"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

fail() {
  echo "with-wayland: $1" >&2
  [[ -s "$workdir/sway.log" ]] && tail -n 20 "$workdir/sway.log" >&2
  exit 2
}

# Windows keep the size they ask for, and nothing else is on the screen.
cat >"$workdir/config" <<CONFIG
output HEADLESS-1 resolution 1280x1024 scale ${E2E_WAYLAND_SCALE:-1}
for_window [title=".*"] floating enable
default_border normal
CONFIG

# The user's own settings are no part of the test: a fixed, minimal environment.
uid=$(id -u)
map=(--map-user=1000 --map-group=1000)
((uid == 0)) || map=(--map-root-user)
env -i PATH="$PATH" HOME="$workdir" XDG_RUNTIME_DIR="$runtime" \
  WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
  unshare --user "${map[@]}" sway -c "$workdir/config" >"$workdir/sway.log" 2>&1 &
sway_pid=$!

socket="" ipc=""
for _ in $(seq 300); do
  socket=$(cd "$runtime" && compgen -G 'wayland-*[0-9]' | head -n 1 || true)
  ipc=$(compgen -G "$runtime/sway-ipc.*.sock" | head -n 1 || true)
  if [[ -n "$socket" && -n "$ipc" ]] && SWAYSOCK=$ipc swaymsg -t get_version >/dev/null 2>&1; then
    break
  fi
  socket=""
  kill -0 "$sway_pid" 2>/dev/null || fail "sway exited during start-up"
  sleep 0.1
done
[[ -n "$socket" ]] || fail "sway did not answer within 30 s"

export XDG_RUNTIME_DIR=$runtime WAYLAND_DISPLAY=$socket SWAYSOCK=$ipc
# Clients must reach this compositor, never an X server the caller may have.
unset DISPLAY
rc=0
"$@" || rc=$?
exit "$rc"
