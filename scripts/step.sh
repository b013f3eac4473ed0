#!/usr/bin/env bash
# Usage: scripts/step.sh "DESCRIPTION" CMD [ARG...]
# Runs one step of a make target with its output kept in build/logs/, printing a single line when
# it succeeds and the end of the log when it fails, so that a long build stays readable.
set -uo pipefail

what=$1
shift
root=$(cd "$(dirname "$0")/.." && pwd)
mkdir -p "$root/build/logs"
log="$root/build/logs/$(tr -c 'A-Za-z0-9\n' '-' <<<"$what" | tr -s '-' | sed 's/-$//').log"

printf '==> %s ... ' "$what"
start=$SECONDS
if "$@" >"$log" 2>&1 </dev/null; then
  echo "ok ($((SECONDS - start)) s)"
  exit 0
fi
rc=$?
echo "FAILED (exit code $rc)"
echo "--- last lines of $log:"
tail -n 80 "$log"
echo "--- $what failed; the whole output is in $log" >&2
exit "$rc"
