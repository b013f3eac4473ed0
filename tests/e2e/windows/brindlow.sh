#!/usr/bin/env bash
# The Windows build of the program under Wine, as the end-to-end tests start it: point BRINDLOW at
# this script. Arguments go to the program; its exit code comes back.
root=$(cd "$(dirname "$0")/../../.." && pwd)
# A Wine session that an earlier test left behind for its last seconds belongs to an X server that
# is gone: the program would join it and find no display. It starts a session of its own.
"$root/scripts/wine-run.sh" --wait-session
exec "$root/scripts/wine-run.sh" "${BRINDLOW_EXE:-$root/build/windows/brindlow.exe}" "$@"
