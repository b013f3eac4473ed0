#!/usr/bin/env bash
# The Debug build under memcheck through a hover over every shape and a close: no memory error, no
# memory lost by our own code, exit code 0 (scripts/valgrind-hover.sh, on a display of its own).
set -euo pipefail
exec "$(dirname "$0")/../../scripts/valgrind-hover.sh"
