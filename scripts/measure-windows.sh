#!/usr/bin/env bash
# Usage: scripts/measure-windows.sh [--rounds N] [--keep DIR]
#
# The Linux program (build/release/brindlow) and the Windows program under Wine
# (build/windows/brindlow.exe through tests/e2e/windows/brindlow.sh) measured in the same minutes,
# run by run in turn (Linux, Windows, Linux, ...; N rounds, default 5), with the whole-process
# harness ../shared/peers/measure.py (PEERS_MEASURE to use another copy): each run under its own
# Xvfb, the CPU time of everything the run started through a cgroup, the first correct frame read
# from the screen, presents per second from the X server's damage events, PSS at the end. Prints a
# table of medians with the ratio Windows / Linux.
#
# Under Wine "everything the run started" is more than the program: the first Wine program of a
# session starts the Wine server (wineserver) and the system processes (services.exe,
# explorer.exe, two winedevice.exe, plugplay.exe, svchost.exe, rpcss.exe, and wineboot while the
# session starts). Each run is a session of its own, so all of them are started from inside the
# run's cgroup and all of them are counted, in CPU and in PSS. To tell them apart, this script
# also takes, at the harness's own measuring points, the CPU time of every process of the run (all
# threads) and their PSS at the end, and prints the program's own process beside the whole.
#
# Each round also starts Wine's own text editor (notepad.exe, part of Wine) and times its window:
# what Wine's start alone costs, beside the program's first frame under Wine.
#
# The Wine prefix is BRINDLOW_WINEPREFIX (default /tmp/measure-prefix), set up by
# tests/e2e/windows/prepare-prefix.sh before the rounds; one Windows run that is not reported comes
# first, so that the first start of a fresh prefix stays out of the figures. Before every Windows
# run the script waits until the last Wine session of the prefix has ended, outside the
# measurement, so that the launcher's own wait costs nothing there.
#
# --keep DIR keeps every run's JSON and output there (else they go with a temporary folder).
#
# The machine is shared: the load average before and after is printed with the table.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
rounds=5
keep=""
while [[ $# -gt 0 ]]; do
  case $1 in
    --rounds) rounds=$2; shift 2 ;;
    --keep) keep=$2; shift 2 ;;
    -h | --help) sed -n '2,/^set -euo/p' "$0" | sed '$d; s/^# \{0,1\}//'; exit 0 ;;
    *) echo "measure-windows: unknown argument $1" >&2; exit 2 ;;
  esac
done

harness=${PEERS_MEASURE:-$root/../shared/peers/measure.py}
[[ -f "$harness" ]] || harness=/work/shared/peers/measure.py
[[ -f "$harness" ]] || { echo "measure-windows: harness not found; set PEERS_MEASURE" >&2; exit 2; }
linux=$root/build/release/brindlow
windows=$root/build/windows/brindlow.exe
[[ -x "$linux" ]] || {
  echo "measure-windows: $linux is missing: cmake --preset release && cmake --build --preset release -j8" >&2
  exit 2
}
[[ -f "$windows" ]] || { echo "measure-windows: $windows is missing: make windows" >&2; exit 2; }
for tool in wine Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "measure-windows: $tool not found" >&2; exit 2; }
done

export BRINDLOW_WINEPREFIX=${BRINDLOW_WINEPREFIX:-/tmp/measure-prefix}
if [[ -n "$keep" ]]; then
  work=$keep
  mkdir -p "$work"
  # The table is made of the runs in the folder: none of an earlier call.
  rm -f "$work"/linux-*.json "$work"/windows-*.json "$work"/notepad-*.json
else
  work=$(mktemp -d "${TMPDIR:-/tmp}/brindlow-winmeasure.XXXXXX")
  trap 'rm -rf "$work"' EXIT
fi

# The harness, with a look at every process of the run added: at each of the harness's CPU
# readings of the program's run, the CPU time of each process (from its threads' scheduler
# statistics, in nanoseconds) and the clock, and at the end each process's PSS. The figures go
# into the run's JSON as "procs_cpu" (per measured stretch, milliseconds per second, per process
# name) and "procs_pss_mib". The harness itself is not changed.
cat >"$work/measure_procs.py" <<'PY'
import importlib
import os
import sys
import time

# The harness is imported from its own folder, under its file's name.
sys.path.insert(0, os.path.dirname(os.path.abspath(sys.argv[1])))
measure = importlib.import_module(os.path.splitext(os.path.basename(sys.argv[1]))[0])


def name_of(pid):
    try:
        with open("/proc/%d/comm" % pid) as f:
            name = f.read().strip()
    except OSError:
        return None
    # The Wine server's binary is named for its word size.
    return "wineserver" if name.startswith("wineserver") else name


def cpu_ns(pid):
    total = 0
    try:
        tasks = os.listdir("/proc/%d/task" % pid)
    except OSError:
        return None
    for t in tasks:
        try:
            with open("/proc/%d/task/%s/schedstat" % (pid, t)) as f:
                total += int(f.read().split()[0])
        except (OSError, ValueError, IndexError):
            pass
    return total


def pss_kib(pid):
    try:
        with open("/proc/%d/smaps_rollup" % pid) as f:
            for line in f:
                if line.startswith("Pss:"):
                    return int(line.split()[1])
    except OSError:
        pass
    return None


original_cpu_ms, original_memory = measure.Tree.cpu_ms, measure.Tree.memory


def cpu_ms(self):
    value = original_cpu_ms(self)
    # Only the program's run carries a marker; the X server's tree has none.
    if self.marker:
        now = time.monotonic()
        procs = {}
        for p in self.pids():
            n, c = name_of(p), cpu_ns(p)
            if n is not None and c is not None:
                procs[p] = (n, c)
        self.__dict__.setdefault("readings", []).append((now, procs))
    return value


def memory(self):
    res = original_memory(self)
    if not self.marker:
        return res
    # The harness reads the CPU at the first frame (when it shows), then before and after the
    # idle stretch and each hover: name the pairs from the end.
    readings = self.__dict__.get("readings", [])
    labels = ["idle"] + hover_labels
    pairs = readings[len(readings) - 2 * len(labels):] if len(readings) >= 2 * len(labels) else []
    stretches = {}
    for i, label in enumerate(labels if pairs else []):
        (t0, before), (t1, after) = pairs[2 * i], pairs[2 * i + 1]
        per = {}
        for p, (n, c1) in after.items():
            c0 = before.get(p, (n, 0))[1]
            per[n] = per.get(n, 0.0) + (c1 - c0) / 1e6 / (t1 - t0)
        stretches[label] = per
    pss = {}
    for p in self.pids():
        n, k = name_of(p), pss_kib(p)
        if n is not None and k is not None:
            pss[n] = pss.get(n, 0.0) + k / 1024.0
    res["procs_cpu"] = stretches
    res["procs_pss_mib"] = pss
    return res


hover_labels = []
original_one_run = measure.one_run


def one_run(args, tag, workdir):
    # The hovers of this run, in the harness's order.
    hover_labels[:] = [h["label"] for h in args.hover]
    return original_one_run(args, tag, workdir)


measure.Tree.cpu_ms, measure.Tree.memory, measure.one_run = cpu_ms, memory, one_run
sys.exit(measure.main(sys.argv[2:]))
PY

run_harness() { python3 "$work/measure_procs.py" "$harness" "$@"; }
wait_wine_session() { "$root/scripts/wine-run.sh" --wait-session; }

load_before=$(cut -d' ' -f1-3 /proc/loadavg)
echo "load average before: $load_before ($(nproc) processors)" >&2

echo "setting up the Wine prefix $BRINDLOW_WINEPREFIX" >&2
"$root/tests/e2e/windows/prepare-prefix.sh"
# Unreported: a fresh prefix's first start (about 10 s) and the first read of the files.
echo "warm-up runs (not reported)" >&2
short=(--runs 1 --warmup 0 --hover none --settle 0 --idle 0.5)
run_harness --name Brindlow "${short[@]}" -- "$linux" >/dev/null 2>&1 || true
wait_wine_session
run_harness --name Brindlow "${short[@]}" --timeout 120 -- "$root/tests/e2e/windows/brindlow.sh" \
  >/dev/null 2>&1 || true

for i in $(seq "$rounds"); do
  echo "round $i of $rounds: Linux" >&2
  run_harness --name Brindlow --runs 1 --warmup 0 --json "$work/linux-$i.json" -- "$linux" \
    >"$work/linux-$i.txt" 2>&1 || echo "  failed: $(tail -n 3 "$work/linux-$i.txt")" >&2
  wait_wine_session
  echo "round $i of $rounds: Windows under Wine" >&2
  run_harness --name Brindlow --runs 1 --warmup 0 --json "$work/windows-$i.json" \
    -- "$root/tests/e2e/windows/brindlow.sh" \
    >"$work/windows-$i.txt" 2>&1 || echo "  failed: $(tail -n 3 "$work/windows-$i.txt")" >&2
  wait_wine_session
  # Wine's own start: its text editor's window. The launcher's environment, not the program.
  run_harness --name Notepad --runs 1 --warmup 0 --expect none --hover none --settle 0 --idle 0.5 \
    --json "$work/notepad-$i.json" -- "$root/scripts/wine-run.sh" notepad.exe \
    >"$work/notepad-$i.txt" 2>&1 || echo "  notepad failed: $(tail -n 3 "$work/notepad-$i.txt")" >&2
done
wait_wine_session
load_after=$(cut -d' ' -f1-3 /proc/loadavg)

python3 - "$work" "$rounds" "$load_before" "$load_after" <<'PY'
import glob
import json
import os
import statistics
import sys

work, rounds, load_before, load_after = sys.argv[1], int(sys.argv[2]), sys.argv[3], sys.argv[4]


def runs(kind):
    out = []
    for path in sorted(glob.glob(os.path.join(work, kind + "-*.json"))):
        with open(path) as f:
            out += json.load(f)["runs"]
    return out


linux, windows, notepad = runs("linux"), runs("windows"), runs("notepad")


def median(rs, get):
    vals = []
    for r in rs:
        try:
            v = get(r)
        except (KeyError, TypeError):
            v = None
        if v is not None:
            vals.append(v)
    return (statistics.median(vals), len(vals)) if vals else (None, 0)


def key(k):
    return lambda r: r[k]


def proc(stretch, name):
    return lambda r: r["procs_cpu"][stretch].get(name, 0.0)


def others(stretch, names):
    return lambda r: sum(v for n, v in r["procs_cpu"][stretch].items() if n not in names)


def pss(name):
    return lambda r: r["procs_pss_mib"][name]


def pss_others(names):
    return lambda r: sum(v for n, v in r["procs_pss_mib"].items() if n not in names)


def fmt(v, nd):
    return "%11s" % "-" if v is None else "%11.*f" % (nd, v)


rows = []


def row(label, lget, wget, nd=1, ratio=True, wruns=None):
    lv, ln = median(linux, lget) if lget else (None, 0)
    wv, wn = median(windows if wruns is None else wruns, wget) if wget else (None, 0)
    r = "%10.2fx" % (wv / lv) if ratio and lv and wv is not None else "%11s" % "-"
    rows.append("%-52s%s%s%s" % (label, fmt(lv, nd), fmt(wv, nd), r))


rows.append("%-52s%11s%11s%11s" % ("median of each", "Linux", "Wine", "Wine/Linux"))
row("first frame: window mapped (ms)", key("t_window_ms"), key("t_window_ms"), 0)
row("first frame: scene on screen (ms)", key("t_frame_ms"), key("t_frame_ms"), 0)
row("  Wine's own start: its text editor's window (ms)", None, key("t_window_ms"), 0,
    wruns=notepad)
row("CPU until the first frame, whole run (ms)", key("startup_cpu_ms"), key("startup_cpu_ms"), 0)
row("idle CPU, whole run (ms per s)", key("idle_ms_per_s"), key("idle_ms_per_s"), ratio=False)
row("  the program's own process", proc("idle", "brindlow"), proc("idle", "brindlow.exe"),
    ratio=False)
row("  wineserver", None, proc("idle", "wineserver"), ratio=False)
row("  Wine's system processes", None, others("idle", {"brindlow.exe", "wineserver"}),
    ratio=False)
row("idle presents per s", key("idle_fps"), key("idle_fps"), ratio=False)
for label, title in (("circle", "circle 2 s"), ("rect2", "red rectangle 1 s"),
                     ("rect1", "gradient rectangle 2 s")):
    row("%s: CPU, whole run (ms per s)" % title, key("hover_%s_ms_per_s" % label),
        key("hover_%s_ms_per_s" % label))
    row("  the program's own process", proc(label, "brindlow"), proc(label, "brindlow.exe"))
    row("  wineserver", None, proc(label, "wineserver"))
    row("  Wine's system processes", None, others(label, {"brindlow.exe", "wineserver"}))
    row("  Xvfb (ms per s)", key("hover_%s_x_ms_per_s" % label),
        key("hover_%s_x_ms_per_s" % label))
    row("  presents per s", key("hover_%s_fps" % label), key("hover_%s_fps" % label))
row("PSS at the end, whole run (MiB)", key("pss_mib"), key("pss_mib"))
row("  the program's own process", pss("brindlow"), pss("brindlow.exe"))
row("  wineserver", None, pss("wineserver"))
row("  Wine's system processes", None, pss_others({"brindlow.exe", "wineserver"}))
row("processes at the end", key("procs"), key("procs"), 0, ratio=False)

checks = []
for name, rs in (("Linux", linux), ("Wine", windows)):
    ok = sum(bool(r.get("t_frame_ms")) and bool(r.get("hover_circle_ok"))
             and bool(r.get("hover_rect2_ok")) for r in rs)
    checks.append("%s %d/%d" % (name, ok, len(rs)))
print("Linux and the Windows program under Wine, %d rounds asked, interleaved; runs: Linux %d, "
      "Wine %d, Wine's text editor %d" % (rounds, len(linux), len(windows), len(notepad)))
print("load average before %s, after %s" % (load_before, load_after))
print("\n".join(rows))
print("runs whose first frame and hover colours were right: " + ", ".join(checks))
PY
