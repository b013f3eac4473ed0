#!/usr/bin/env bash
# The Windows build of the program under Wine, as the end-to-end tests start it: point BRINDLOW at
# this script. Arguments go to the program; its exit code comes back.
root=$(cd "$(dirname "$0")/../../.." && pwd)
exec "$root/scripts/wine-run.sh" "${BRINDLOW_EXE:-$root/build/windows/brindlow.exe}" "$@"
