#!/usr/bin/env bash
# A program whose form resource is corrupt shows an error box and, once it is dismissed, exits
# with code 1; no main window ever shows.
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"
# shellcheck source=tests/e2e/windows-lib.sh
source "$(dirname "$0")/windows-lib.sh"

original=${BRINDLOW_EXE:-$E2E_ROOT/build/windows/brindlow.exe}
corrupt=$E2E_TMP/brindlow-corrupt.exe
# The stream's signature, class name and object name start the resource; the byte after them is
# the length of the first property's name, made far too long, and the three after it garbage.
offset=$(grep -obUaP 'TPF0\x06TForm1' "$original" | head -n 1 | cut -d: -f1)
[[ -n "$offset" ]] || e2e_fail "no form stream found in $original"
cp "$original" "$corrupt"
printf '\xff\xff\xff\xff' | dd of="$corrupt" bs=1 seek=$((offset + 17)) conv=notrunc status=none
export BRINDLOW_EXE=$corrupt

e2e_start
ids=$(timeout "$E2E_TIMEOUT" xdotool search --sync --onlyvisible --name '^Brindlow' 2>/dev/null) ||
  e2e_fail "no error box within ${E2E_TIMEOUT} s"
box=$(head -n 1 <<<"$ids")
read -r _ _ w h < <(e2e_geometry "$box")
e2e_log "error box ${w}x${h}"
[[ "$w x $h" != "640 x 480" ]] || e2e_fail "the main window showed instead of an error box"
xdotool windowactivate --sync "$box" key Return >/dev/null 2>&1 || xdotool key Return
e2e_wait_exit
[[ "$E2E_EXIT" == 1 ]] || e2e_fail "exit code $E2E_EXIT after the error box, expected 1"
e2e_log "dismissed, exit code 1"
