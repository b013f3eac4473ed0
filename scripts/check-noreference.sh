#!/usr/bin/env bash
# Usage: scripts/check-noreference.sh BRINDLOW
# Checks a program built without the reference renderer: no Cairo among the libraries it loads,
# and asking for the reference renderer stops it at start-up with exit code 1 and a message.
set -uo pipefail

program=$1
if ! [[ -x "$program" ]]; then
  echo "check-noreference: $program was not built" >&2
  exit 1
fi
if ldd "$program" | grep -q libcairo; then
  echo "check-noreference: $program links Cairo:" >&2
  ldd "$program" | grep libcairo >&2
  exit 1
fi
err=$(BRINDLOW_RENDER=cairo SDL_VIDEODRIVER=dummy timeout 20 "$program" 2>&1 >/dev/null </dev/null)
rc=$?
if ((rc != 1)) || [[ "$err" != *"no reference renderer"* ]]; then
  echo "check-noreference: BRINDLOW_RENDER=cairo gave exit code $rc and: $err" >&2
  exit 1
fi
echo "check-noreference: no Cairo linked; BRINDLOW_RENDER=cairo is refused"
