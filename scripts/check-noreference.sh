#!/usr/bin/env bash
# Usage: scripts/check-noreference.sh BUILD_DIR
# Checks the programs of a build without the reference renderer: no Cairo among the libraries the
# program, the viewer and the form compiler load, and asking for the reference renderer stops the
# program at start-up with exit code 1 and a message.
set -uo pipefail

build=$1
for tool in brindlow brindlow-view formc; do
  if ! [[ -x "$build/$tool" ]]; then
    echo "check-noreference: $build/$tool was not built" >&2
    exit 1
  fi
  if ldd "$build/$tool" | grep -q libcairo; then
    echo "check-noreference: $build/$tool links Cairo:" >&2
    ldd "$build/$tool" | grep libcairo >&2
    exit 1
  fi
done
program=$build/brindlow
err=$(BRINDLOW_RENDER=cairo SDL_VIDEODRIVER=dummy timeout 20 "$program" 2>&1 >/dev/null </dev/null)
rc=$?
if ((rc != 1)) || [[ "$err" != *"no reference renderer"* ]]; then
  echo "check-noreference: BRINDLOW_RENDER=cairo gave exit code $rc and: $err" >&2
  exit 1
fi
echo "check-noreference: no Cairo linked; BRINDLOW_RENDER=cairo is refused"
