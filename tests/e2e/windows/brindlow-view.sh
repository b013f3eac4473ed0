#!/usr/bin/env bash
# The Windows build of the form viewer under Wine, as the end-to-end tests start it: point
# BRINDLOW_VIEW at this script. Arguments go to the viewer; its exit code comes back.
root=$(cd "$(dirname "$0")/../../.." && pwd)
# As for the program (brindlow.sh): a session left by an earlier test has no display any more.
"$root/scripts/wine-run.sh" --wait-session
exec "$root/scripts/wine-run.sh" "$root/build/windows/brindlow-view.exe" "$@"
