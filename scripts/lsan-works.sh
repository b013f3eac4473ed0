#!/usr/bin/env bash
# Exits 0 when LeakSanitizer can run here. It needs to stop the process's threads with ptrace,
# which some containers and debuggers forbid; there it aborts every test instead of finding leaks.
set -u
work=$(mktemp -d "${TMPDIR:-/tmp}/lsan-probe.XXXXXX")
trap 'rm -rf "$work"' EXIT
echo 'int main() { return 0; }' >"$work/probe.cpp"
c++ -fsanitize=address "$work/probe.cpp" -o "$work/probe" >/dev/null 2>&1 || exit 1
ASAN_OPTIONS=detect_leaks=1 "$work/probe" >/dev/null 2>&1
