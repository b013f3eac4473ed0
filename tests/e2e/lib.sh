# shellcheck shell=bash
# Helpers for end-to-end tests that drive the real program under an X server with a window manager
# (scripts/with-display.sh provides one). Source this file from a test script; every helper reports
# failures through e2e_fail, which ends the test with exit code 1.
#
# Coordinates called "client" are relative to the top-left corner of the window's client area;
# everything else is in screen (root window) pixels.

set -euo pipefail

E2E_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
# The program under test; a test run can point this at another build.
BRINDLOW=${BRINDLOW:-$E2E_ROOT/build/release/brindlow}
# Generous, so that a loaded machine (a sanitizer build beside us) does not make tests flaky.
E2E_TIMEOUT=${E2E_TIMEOUT:-30}

E2E_TMP=$(mktemp -d "${TMPDIR:-/tmp}/brindlow-e2e.XXXXXX")
E2E_PID=""  # the program started by e2e_start
E2E_WID=""  # its client window, found by e2e_wait_window
E2E_LOG="$E2E_TMP/program.log"
E2E_EXIT=""  # exit code collected by e2e_wait_exit

e2e_log() { echo "  $*"; }

e2e_fail() {
  echo "FAIL: $*" >&2
  if [[ -s "$E2E_LOG" ]]; then
    echo "--- program output (last lines)" >&2
    tail -n 20 "$E2E_LOG" >&2
  fi
  exit 1
}

e2e_cleanup() {
  if [[ -n "$E2E_PID" ]] && kill -0 "$E2E_PID" 2>/dev/null; then
    kill "$E2E_PID" 2>/dev/null || true
    local i
    for ((i = 0; i < 20; i++)); do kill -0 "$E2E_PID" 2>/dev/null || break; sleep 0.1; done
    kill -9 "$E2E_PID" 2>/dev/null || true
    { wait "$E2E_PID"; } 2>/dev/null || true
  fi
  rm -rf "$E2E_TMP"
}
trap e2e_cleanup EXIT

[[ -n "${DISPLAY:-}" || -n "${E2E_WAYLAND:-}" ]] ||
  e2e_fail "no X display; run this under scripts/with-display.sh"

# e2e_start [ARG...]: starts the program in the background. The pointer is parked in the screen's
# bottom-right corner first, so that no shape is hovered when the window appears.
e2e_start() {
  [[ -x "$BRINDLOW" ]] || e2e_fail "program not built: $BRINDLOW"
  xdotool mousemove --sync 1279 1023 >/dev/null 2>&1 || xdotool mousemove 1279 1023
  "$BRINDLOW" "$@" >"$E2E_LOG" 2>&1 &
  E2E_PID=$!
}

# e2e_wait_window [TITLE]: waits until the program's window titled exactly TITLE (Brindlow) is
# mapped and sets E2E_WID to its client window.
e2e_wait_window() {
  local title=${1:-Brindlow} ids
  ids=$(timeout "$E2E_TIMEOUT" xdotool search --sync --onlyvisible --name "^$title\$" 2>/dev/null) ||
    e2e_fail "no visible window titled '$title' within ${E2E_TIMEOUT} s"
  E2E_WID=$(head -n 1 <<<"$ids")
  # Mapped is not yet placed and painted: wait until the window manager has framed it.
  local i
  for ((i = 0; i < E2E_TIMEOUT * 10; i++)); do
    xprop -id "$E2E_WID" _NET_FRAME_EXTENTS 2>/dev/null | grep -q '=' && return 0
    sleep 0.1
  done
  e2e_fail "window $E2E_WID was never framed by the window manager"
}

# e2e_geometry [WID]: prints "X Y WIDTH HEIGHT" of the client area in screen pixels.
e2e_geometry() {
  local wid=${1:-$E2E_WID} info
  info=$(xwininfo -id "$wid" 2>/dev/null) || e2e_fail "xwininfo failed for window $wid"
  awk -F: '/Absolute upper-left X/ {x=$2} /Absolute upper-left Y/ {y=$2}
           /^ *Width/ {w=$2} /^ *Height/ {h=$2}
           END {printf "%d %d %d %d\n", x, y, w, h}' <<<"$info"
}

# e2e_frame_window [WID]: prints the id of the window manager's frame around WID (the ancestor
# that is a direct child of the root window), or WID itself when it is not reparented.
e2e_frame_window() {
  local wid=${1:-$E2E_WID} root parent tree
  while :; do
    tree=$(xwininfo -tree -id "$wid" 2>/dev/null) || e2e_fail "xwininfo failed for window $wid"
    root=$(awk '/Root window id:/ {print $4}' <<<"$tree")
    parent=$(awk '/Parent window id:/ {print $4}' <<<"$tree")
    if [[ -z "$parent" || "$parent" == "$root" ]]; then
      echo "$wid"
      return 0
    fi
    wid=$parent
  done
}

# e2e_frame_geometry [WID]: prints "X Y WIDTH HEIGHT" of the frame around the window.
e2e_frame_geometry() {
  e2e_geometry "$(e2e_frame_window "${1:-$E2E_WID}")"
}

# e2e_screenshot FILE: the whole screen as an image.
e2e_screenshot() {
  import -window root "$1" 2>/dev/null || e2e_fail "screenshot failed"
}

# e2e_pixel FILE X Y: prints the colour at screen pixel (X, Y) of FILE as RRGGBB.
e2e_pixel() {
  convert "$1" -format "%[hex:p{$2,$3}]" info: 2>/dev/null | tr -d '#\n' | tr 'a-f' 'A-F' |
    cut -c1-6
}

# e2e_client_pixel CX CY: takes a screenshot and prints the colour at client point (CX, CY).
e2e_client_pixel() {
  local x y
  read -r x y _ _ < <(e2e_geometry)
  e2e_screenshot "$E2E_TMP/shot.png"
  e2e_pixel "$E2E_TMP/shot.png" $((x + $1)) $((y + $2))
}

# e2e_same_colour A B [TOLERANCE]: whether two RRGGBB colours differ by at most TOLERANCE in every
# channel.
e2e_same_colour() {
  local a=$1 b=$2 tol=${3:-0} i d
  [[ "$a" =~ ^[0-9A-Fa-f]{6}$ && "$b" =~ ^[0-9A-Fa-f]{6}$ ]] || return 1
  for i in 0 2 4; do
    d=$((16#${a:i:2} - 16#${b:i:2}))
    ((d < 0)) && d=$((-d))
    ((d <= tol)) || return 1
  done
}

# e2e_wait_pixel CX CY RRGGBB [TOLERANCE]: polls until client point (CX, CY) shows the colour, so
# that a check never samples an animation mid-flight; fails after E2E_TIMEOUT seconds.
e2e_wait_pixel() {
  local cx=$1 cy=$2 want=${3^^} tol=${4:-0} got="" start=$SECONDS
  while ((SECONDS - start < E2E_TIMEOUT)); do
    got=$(e2e_client_pixel "$cx" "$cy")
    e2e_same_colour "$got" "$want" "$tol" && return 0
    sleep 0.2
  done
  e2e_fail "client ($cx, $cy) is $got, expected $want (tolerance $tol) within ${E2E_TIMEOUT} s"
}

# e2e_wait_other CX CY RRGGBB [MESSAGE]: polls until client point (CX, CY) no longer shows the
# colour and prints the colour it shows then; after E2E_TIMEOUT seconds fails with MESSAGE (by
# default, that the point still shows the colour).
e2e_wait_other() {
  local cx=$1 cy=$2 old=${3^^} got start=$SECONDS
  while ((SECONDS - start < E2E_TIMEOUT)); do
    got=$(e2e_client_pixel "$cx" "$cy")
    if ! e2e_same_colour "$got" "$old"; then
      echo "$got"
      return 0
    fi
    sleep 0.2
  done
  e2e_fail "${4:-client ($cx, $cy) still shows $old} after ${E2E_TIMEOUT} s"
}

# e2e_mix A B T: prints the colour that lies the fraction T of the way from RRGGBB colour A to B,
# channel by channel, rounded. e2e_over FG ALPHA BG: FG drawn with opacity ALPHA over BG.
e2e_mix() {
  local a=${1^^} b=${2^^}
  awk -v a1=$((16#${a:0:2})) -v a2=$((16#${a:2:2})) -v a3=$((16#${a:4:2})) \
    -v b1=$((16#${b:0:2})) -v b2=$((16#${b:2:2})) -v b3=$((16#${b:4:2})) -v t="$3" \
    'BEGIN { printf "%02X%02X%02X\n", int(a1 + (b1 - a1) * t + 0.5), int(a2 + (b2 - a2) * t + 0.5),
             int(a3 + (b3 - a3) * t + 0.5) }'
}
e2e_over() { e2e_mix "$3" "$1" "$2"; }

# e2e_client_snapshot FILE: saves the client area as it shows on the screen now, as raw RGB
# bytes (3 per pixel, row by row), and prints its width and height.
e2e_client_snapshot() {
  local x y w h
  read -r x y w h < <(e2e_geometry)
  e2e_screenshot "$E2E_TMP/screen.png"
  convert "$E2E_TMP/screen.png" -crop "${w}x${h}+${x}+${y}" +repage -depth 8 "rgb:$1" 2>/dev/null ||
    e2e_fail "could not cut the client area out of the screenshot"
  echo "$w $h"
}

# e2e_snapshot_pixel FILE WIDTH CX CY: the colour of client point (CX, CY) in a snapshot as RRGGBB.
e2e_snapshot_pixel() {
  od -An -tx1 -v -j $((($4 * $2 + $3) * 3)) -N3 "$1" | tr -d ' \n' | tr 'a-f' 'A-F'
}

# e2e_wait_scene TOLERANCE "CX CY RRGGBB [TOL]"...: polls until every listed client point shows
# its colour in one and the same screenshot, each within its own TOL or else within TOLERANCE per
# channel; on timeout fails naming every point that is off. Checking all points of a state in one
# picture means they are seen together, never half from before and half from after a change.
# With E2E_KEEP=DIR the screenshot of a failed wait is kept in DIR.
e2e_wait_scene() {
  local tol=$1 start=$SECONDS size width height probe cx cy want ptol got off=()
  shift
  while :; do
    size=$(e2e_client_snapshot "$E2E_TMP/scene.rgb")
    read -r width height <<<"$size"
    off=()
    for probe in "$@"; do
      read -r cx cy want ptol <<<"$probe"
      ((cx >= 0 && cx < width && cy >= 0 && cy < height)) ||
        e2e_fail "($cx, $cy) lies outside the client area ${width}x${height}"
      got=$(e2e_snapshot_pixel "$E2E_TMP/scene.rgb" "$width" "$cx" "$cy")
      e2e_same_colour "$got" "${want^^}" "${ptol:-$tol}" || off+=("($cx, $cy) is $got, expected ${want^^}")
    done
    ((${#off[@]} == 0)) && return 0
    ((SECONDS - start < E2E_TIMEOUT)) || break
    sleep 0.2
  done
  if [[ -n "${E2E_KEEP:-}" ]]; then
    mkdir -p "$E2E_KEEP"
    cp "$E2E_TMP/screen.png" "$E2E_KEEP/$(basename "$0" .sh)-$$-$SECONDS.png"
  fi
  printf '  %s\n' "${off[@]}" >&2
  e2e_fail "${#off[@]} of $# points not as expected within ${E2E_TIMEOUT} s (tolerance $tol)"
}

# e2e_move CX CY: moves the pointer to client point (CX, CY), as a real pointer motion.
e2e_move() {
  local x y
  read -r x y _ _ < <(e2e_geometry)
  xdotool mousemove --sync $((x + $1)) $((y + $2)) >/dev/null ||
    e2e_fail "could not move the pointer to client ($1, $2)"
}

# e2e_move_out: moves the pointer in one jump to a screen point beyond a corner of the window (and
# of its frame), so that the window sees the pointer leave.
e2e_move_out() {
  local x y w h sw sh px py
  read -r x y w h < <(e2e_geometry)
  read -r sw sh < <(xdpyinfo | awk '/dimensions:/ { split($2, d, "x"); print d[1], d[2] }')
  px=$((x + w + 40)) py=$((y + h + 40))
  if ((px >= sw || py >= sh)); then
    # No room below and to the right: above and to the left of the frame instead.
    px=$((x - 60)) py=$((y - 60))
    ((px >= 0 && py >= 0)) || e2e_fail "no screen point beside the window to move the pointer to"
  fi
  xdotool mousemove --sync "$px" "$py" >/dev/null || e2e_fail "could not move the pointer out of the window"
}

# e2e_resize W H: asks for a client area of W x H and waits until the window has it.
e2e_resize() {
  xdotool windowsize --sync "$E2E_WID" "$1" "$2" >/dev/null || e2e_fail "xdotool could not resize the window"
  local start=$SECONDS w h
  while read -r _ _ w h < <(e2e_geometry); [[ "$w $h" != "$1 $2" ]]; do
    ((SECONDS - start < E2E_TIMEOUT)) || e2e_fail "client area is ${w}x${h}, expected $1x$2"
    sleep 0.1
  done
}

# e2e_close [WID]: asks the window manager to close the window, as its close button would. The
# program gets an ordinary close request; nothing is destroyed by force.
e2e_close() {
  wmctrl -i -c "${1:-$E2E_WID}" || e2e_fail "wmctrl could not send a close request"
}

# e2e_wait_exit [TIMEOUT]: waits for the program to end and sets E2E_EXIT to its exit code; fails
# (and kills it) if it is still running after TIMEOUT seconds. Call it directly, not in $(...):
# only this shell can collect the exit code of its child.
e2e_wait_exit() {
  local limit=${1:-$E2E_TIMEOUT} start=$SECONDS rc=0
  while kill -0 "$E2E_PID" 2>/dev/null; do
    if ((SECONDS - start >= limit)); then
      e2e_fail "program still running ${limit} s after the close request"
    fi
    sleep 0.1
  done
  wait "$E2E_PID" || rc=$?
  E2E_PID=""
  E2E_EXIT=$rc
}

# e2e_close_expect_success: a close request through the window manager ends the program with exit
# code 0.
e2e_close_expect_success() {
  e2e_close "$E2E_WID"
  e2e_wait_exit "$E2E_TIMEOUT"
  [[ "$E2E_EXIT" == 0 ]] || e2e_fail "exit code $E2E_EXIT after a close request, expected 0"
}
