#!/usr/bin/env bash
# Usage: scripts/run-ctest.sh BUILD_DIR [LABEL]
# Runs every test registered with ctest in BUILD_DIR. Prints ctest's summary when all pass, and the
# failing tests with their output when not. A build with no tests at all counts as a failure.
set -uo pipefail

dir=$1
label=${2:-$(basename "$dir")}
root=$(cd "$(dirname "$0")/.." && pwd)
mkdir -p "$root/build/logs"
log="$root/build/logs/ctest-$label.log"

printf '==> unit tests (%s) ... ' "$label"
start=$SECONDS
ctest --test-dir "$dir" --output-on-failure --no-tests=error --timeout 300 -j "$(nproc)" \
  >"$log" 2>&1 </dev/null
rc=$?
if ((rc == 0)); then
  echo "ok ($((SECONDS - start)) s)"
  grep -E 'tests passed|tests failed' "$log" | tail -n 1
  exit 0
fi
echo "FAILED"
# The failing tests' own output comes first in the log, the list of failures last.
grep -nE '\*\*\*Failed|\*\*\*Exception|\*\*\*Timeout|Failed  |SEGFAULT|ERROR: AddressSanitizer|runtime error:' \
  "$log" | head -n 40
echo "--- last lines of $log:"
tail -n 60 "$log"
exit "$rc"
