#!/usr/bin/env bash
# Usage: scripts/with-display.sh CMD [ARG...]
# Runs CMD against a private virtual X server (1280x1024x24) with a window manager, so that windows
# get frames, default placement and close requests as on a desktop. Exits with CMD's exit code.
# Several can run at once: the X server picks a free display number itself.
set -euo pipefail

if (($# == 0)); then
  echo "usage: $0 CMD [ARG...]" >&2
  exit 2
fi

for tool in Xvfb xdpyinfo openbox wmctrl; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "with-display: '$tool' is missing; run scripts/install-deps.sh" >&2
    exit 2
  fi
done

workdir=$(mktemp -d "${TMPDIR:-/tmp}/with-display.XXXXXX")
xvfb_pid=""
wm_pid=""

# shellcheck disable=SC2317  # called through the EXIT trap
cleanup() {
  local pid
  for pid in "$wm_pid" "$xvfb_pid"; do
    [[ -n "$pid" ]] || continue
    kill "$pid" 2>/dev/null || true
    # Give each a moment to go quietly (Xvfb removes its socket and lock file on TERM).
    for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -9 "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  rm -rf "$workdir"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

fail() {
  echo "with-display: $1" >&2
  for log in "$workdir"/*.log; do
    [[ -s "$log" ]] || continue
    echo "--- $(basename "$log") (last lines)" >&2
    tail -n 20 "$log" >&2
  done
  exit 2
}

# -displayfd makes the server choose an unused display number and write it once it accepts
# connections, which is what keeps parallel runs from racing for the same number.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset \
  3>"$workdir/display" >"$workdir/xvfb.log" 2>&1 &
xvfb_pid=$!

display=""
for _ in $(seq 300); do
  display=$(tr -dc '0-9' <"$workdir/display")
  [[ -n "$display" ]] && break
  kill -0 "$xvfb_pid" 2>/dev/null || fail "Xvfb exited during start-up"
  sleep 0.1
done
[[ -n "$display" ]] || fail "Xvfb did not report a display number within 30 s"
export DISPLAY=":$display"
# Clients must reach this server over X11, never a compositor the caller may have.
unset WAYLAND_DISPLAY

ready=""
for _ in $(seq 300); do
  if xdpyinfo >/dev/null 2>&1; then ready=1; break; fi
  kill -0 "$xvfb_pid" 2>/dev/null || fail "Xvfb exited during start-up"
  sleep 0.1
done
[[ -n "$ready" ]] || fail "X server $DISPLAY did not answer within 30 s"

# The system's own configuration, so that a user's personal one cannot change placement or keys.
wm_args=(--sm-disable)
[[ -f /etc/xdg/openbox/rc.xml ]] && wm_args+=(--config-file /etc/xdg/openbox/rc.xml)
openbox "${wm_args[@]}" >"$workdir/openbox.log" 2>&1 &
wm_pid=$!

ready=""
for _ in $(seq 300); do
  # Succeeds once the window manager has announced itself on the root window.
  if wmctrl -m >/dev/null 2>&1; then ready=1; break; fi
  kill -0 "$wm_pid" 2>/dev/null || fail "openbox exited during start-up"
  sleep 0.1
done
[[ -n "$ready" ]] || fail "window manager did not come up within 30 s"

rc=0
"$@" || rc=$?
exit "$rc"
