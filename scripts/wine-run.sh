#!/usr/bin/env bash
# Usage: scripts/wine-run.sh PROGRAM.exe [ARG...]
#        scripts/wine-run.sh --wait-session
# Runs a Windows program of the cross-build under Wine, in a Wine prefix of the build's own
# (BRINDLOW_WINEPREFIX, else ~/.cache/brindlow/wine64), with Wine's own diagnostics silenced.
# Exits with the program's exit code. The prefix is made at the first run, once even when several
# runs start together (a lock), and without the downloads Wine offers for components the program
# does not use. Build steps (the form compiler) and ctest run every Windows program through here.
# --wait-session waits until the prefix's Wine session (its server and the system processes it
# started) has ended, which happens a few seconds after its last program.
set -euo pipefail

prefix=${BRINDLOW_WINEPREFIX:-${XDG_CACHE_HOME:-$HOME/.cache}/brindlow/wine64}
export WINEPREFIX=$prefix
export WINEARCH=win64
export WINEDEBUG=${WINEDEBUG:--all}
# Neither the .NET nor the HTML engine is wanted; without this Wine asks to download them.
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}

if [[ ! -f "$prefix/system.reg" ]]; then
  mkdir -p "$(dirname "$prefix")"
  exec 9>"$prefix.lock"
  flock 9
  if [[ ! -f "$prefix/system.reg" ]]; then
    wineboot -i >/dev/null 2>&1 || { echo "wine-run: could not make the Wine prefix $prefix" >&2; exit 1; }
    wineserver -w
  fi
  flock -u 9
  exec 9>&-
fi

if [[ "${1:-}" == --wait-session ]]; then
  exec wineserver -w
fi
exec wine "$@"
