#!/usr/bin/env bash
# Runs every tests/e2e/test_*.sh, each on a fresh virtual X server of its own (so that pointer
# position, window placement and leftovers of one test cannot leak into the next), and every
# tests/e2e/wayland_*.sh on a fresh headless Wayland compositor of its own, and reports pass or fail
# per test. Usage: tests/e2e/run-all.sh [TEST_NAME_PATTERN...] (any of them matches). With
# E2E_WINDOWS=1 the tests/e2e/win32_*.sh of the Windows build are among them.
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
patterns=("$@")

logdir=$(mktemp -d "${TMPDIR:-/tmp}/brindlow-e2e-logs.XXXXXX")
trap 'rm -rf "$logdir"' EXIT

passed=0
failed=0
failed_names=()
shopt -s nullglob
tests=("$here"/test_*.sh "$here"/wayland_*.sh)
# The Windows build's own tests, under Wine on a virtual X server like the rest, when asked for.
[[ "${E2E_WINDOWS:-}" == 1 ]] && tests+=("$here"/win32_*.sh)
for test in "${tests[@]}"; do
  name=$(basename "$test" .sh)
  if ((${#patterns[@]})); then
    matched=0
    for pattern in "${patterns[@]}"; do [[ "$name" == *$pattern* ]] && matched=1; done
    ((matched)) || continue
  fi
  server=$root/scripts/with-display.sh
  [[ "$name" == wayland_* ]] && server=$root/scripts/with-wayland.sh
  start=$SECONDS
  if "$server" "$test" >"$logdir/$name.log" 2>&1 </dev/null; then
    echo "PASS  $name ($((SECONDS - start)) s)"
    passed=$((passed + 1))
  else
    echo "FAIL  $name ($((SECONDS - start)) s)"
    sed 's/^/      /' "$logdir/$name.log"
    failed=$((failed + 1))
    failed_names+=("$name")
  fi
done

if ((passed + failed == 0)); then
  echo "e2e: no test matched" >&2
  exit 1
fi
((failed == 0)) || echo "e2e failed: ${failed_names[*]}"
echo "e2e: $passed passed, $failed failed"
((failed == 0))
