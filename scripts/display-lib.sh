# shellcheck shell=bash
# What scripts/with-display.sh and scripts/with-wayland.sh share: a private working directory, the
# servers they start (ended in reverse order at exit, politely first), waiting for a server to
# answer, and running the command. Source it with the script's name in DISPLAY_SCRIPT and the
# command line in "$@"; it ends the script with exit code 2 when there is no command or a tool is
# missing.

if (($# == 0)); then
  echo "usage: $0 CMD [ARG...]" >&2
  exit 2
fi

# display_need TOOL...: ends the script when a tool is missing.
display_need() {
  local tool
  for tool in "$@"; do
    if ! command -v "$tool" >/dev/null 2>&1; then
      echo "$DISPLAY_SCRIPT: '$tool' is missing; run scripts/install-deps.sh" >&2
      exit 2
    fi
  done
}

DISPLAY_WORKDIR=$(mktemp -d "${TMPDIR:-/tmp}/$DISPLAY_SCRIPT.XXXXXX")
display_pids=()

# shellcheck disable=SC2317  # called through the EXIT trap
display_cleanup() {
  local pid
  for pid in "${display_pids[@]}"; do
    kill "$pid" 2>/dev/null || true
    # Give each a moment to go quietly (Xvfb removes its socket and lock file on TERM).
    for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -9 "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  rm -rf "$DISPLAY_WORKDIR"
}
trap display_cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# display_started PID: a server that the script started; the last started is ended first.
display_started() { display_pids=("$1" "${display_pids[@]}"); }

# display_fail MESSAGE: ends the script with the message and the last lines of the servers' logs
# (DISPLAY_WORKDIR/*.log).
display_fail() {
  local log
  echo "$DISPLAY_SCRIPT: $1" >&2
  for log in "$DISPLAY_WORKDIR"/*.log; do
    [[ -s "$log" ]] || continue
    echo "--- $(basename "$log") (last lines)" >&2
    tail -n 20 "$log" >&2
  done
  exit 2
}

# display_wait NAME PID WHAT CMD...: runs CMD (in this shell, so it may set variables) every tenth
# of a second until it succeeds. Fails when the server NAME with PID exits first, or with "WHAT
# within 30 s".
display_wait() {
  local name=$1 pid=$2 what=$3
  shift 3
  for _ in $(seq 300); do
    "$@" && return 0
    kill -0 "$pid" 2>/dev/null || display_fail "$name exited during start-up"
    sleep 0.1
  done
  display_fail "$what within 30 s"
}

# display_run CMD...: runs the command and ends the script with its exit code.
display_run() {
  local rc=0
  "$@" || rc=$?
  exit "$rc"
}
