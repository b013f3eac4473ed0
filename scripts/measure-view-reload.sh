#!/usr/bin/env bash
# Usage: scripts/with-display.sh scripts/measure-view-reload.sh [SAVES]
# How soon brindlow-view shows a saved form: it opens a copy of app/Unit1.form, changes the
# circle's colour SAVES times (default 10), one second apart, alternately written in place and
# renamed over the file, then prints for each save the time from the save to the first frame
# presented after it (the frame log, BRINDLOW_FRAME_LOG, on the same monotonic clock) and the
# median.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
view=${BRINDLOW_VIEW:-$root/build/release/brindlow-view}
saves=${1:-10}
work=$(mktemp -d "${TMPDIR:-/tmp}/brindlow-reload.XXXXXX")
trap 'rm -rf "$work"' EXIT
[[ -n "${DISPLAY:-}" ]] || { echo "run this under scripts/with-display.sh" >&2; exit 1; }

cp "$root/app/Unit1.form" "$work/live.form"
BRINDLOW_FRAME_LOG="$work/frames.log" "$view" "$work/live.form" 2>/dev/null &
pid=$!
xdotool search --sync --onlyvisible --name '^Brindlow$' >/dev/null
sleep 1
python3 - "$work" "$saves" >"$work/saves.txt" <<'PY'
import os, sys, time
work, saves = sys.argv[1], int(sys.argv[2])
path = os.path.join(work, "live.form")
text = open(path).read()
for i in range(saves):
    new = text.replace("Fill.Color = claBlue", "Fill.Color = x%08X" % (0xFF000000 | (i * 0x1F3D5B)))
    start = time.monotonic_ns()
    if i % 2 == 0:
        with open(path, "w") as f:
            f.write(new)
    else:
        with open(path + ".new", "w") as f:
            f.write(new)
        os.rename(path + ".new", path)
    print(start)
    time.sleep(1.0)
PY
wmctrl -i -c "$(xdotool search --name '^Brindlow$' | head -n 1)"
wait "$pid"
python3 - "$work" <<'PY'
import statistics, sys
work = sys.argv[1]
saves = [int(x) for x in open(work + "/saves.txt")]
frames = sorted(int(line.split()[0]) for line in open(work + "/frames.log"))
delays = []
for i, s in enumerate(saves):
    after = [f for f in frames if f > s]
    if not after:
        print("save %d: no frame after it" % (i + 1))
        continue
    delays.append((after[0] - s) / 1e6)
    print("save %d (%s): %.1f ms" % (i + 1, "in place" if i % 2 == 0 else "renamed", delays[-1]))
if delays:
    print("median %.1f ms, longest %.1f ms" % (statistics.median(delays), max(delays)))
PY
