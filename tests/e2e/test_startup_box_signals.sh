#!/usr/bin/env bash
# A program that cannot start shows its error box and one line on standard error; a request to end
# it while the box waits for a click (SIGTERM, SIGINT, SIGHUP) ends it with exit code 1 within a
# few seconds, whether the fault is a setting or the program's own form.
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"

[[ -x "$BRINDLOW" ]] || e2e_fail "program not built: $BRINDLOW"
original=$BRINDLOW
# The form stream's signature, class name and object name start it; the byte after them is the
# length of the first property's name, made far too long, and the three after it garbage.
corrupt=$E2E_TMP/brindlow-corrupt
offset=$(grep -obUaP 'TPF0\x06TForm1' "$original" | head -n 1 | cut -d: -f1)
[[ -n "$offset" ]] || e2e_fail "no form stream found in $original"
cp "$original" "$corrupt"
printf '\xff\xff\xff\xff' | dd of="$corrupt" bs=1 seek=$((offset + 17)) conv=notrunc status=none

# e2e_find_box: prints "ID WIDTH HEIGHT" of a window titled "Brindlow" whose id is not in $seen,
# once one exists (the server may take the last case's box away only after its process has gone).
# The box's window sets no class, which keeps xdotool's search from seeing it; the tree shows it.
seen=""
e2e_find_box() {
  local i size
  for ((i = 0; i < E2E_TIMEOUT * 10; i++)); do
    size=$(xwininfo -root -tree 2>/dev/null | awk -v seen="$seen " '$2 == "\"Brindlow\":" &&
      index(seen, " " $1 " ") == 0 {split($4, a, "[x+]"); print $1, a[1], a[2]; exit}')
    [[ -n "$size" ]] && { echo "$size"; return 0; }
    sleep 0.1
  done
  return 1
}

# fault | program | environment | what standard error says
faults=(
  "bad renderer|$original|BRINDLOW_RENDER=gl|BRINDLOW_RENDER must be"
  "corrupt form|$corrupt||component stream"
)
signals=(TERM INT HUP)
for row in "${faults[@]}"; do
  IFS='|' read -r fault program setting expected <<<"$row"
  for signal in "${signals[@]}"; do
    what="$fault, SIG$signal"
    BRINDLOW=$program
    if [[ -n "$setting" ]]; then
      export "${setting?}"
    else
      unset BRINDLOW_RENDER
    fi
    e2e_start
    box=$(e2e_find_box) || e2e_fail "$what: no error box within ${E2E_TIMEOUT} s"
    read -r id w h <<<"$box"
    [[ "$w x $h" != "640 x 480" ]] || e2e_fail "$what: the main window showed, not an error box"
    kill -s "$signal" "$E2E_PID"
    e2e_wait_exit 5
    [[ "$E2E_EXIT" == 1 ]] || e2e_fail "$what: exit code $E2E_EXIT, expected 1"
    lines=$(wc -l <"$E2E_LOG")
    ((lines == 1)) || e2e_fail "$what: $lines lines on standard error, expected one"
    grep -q "^Brindlow: .*$expected" "$E2E_LOG" || e2e_fail "$what: not the expected message"
    e2e_log "$what: box ${w}x${h}, exit code 1, $(head -c 80 "$E2E_LOG")"
    seen+=" $id"
  done
done
