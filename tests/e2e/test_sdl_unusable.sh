#!/usr/bin/env bash
# Without a usable SDL library the program names the library and the loader's reason on standard
# error and exits with code 1, before any window, instead of crashing at its first SDL call.
set -euo pipefail
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"

[[ -x "$BRINDLOW" ]] || e2e_fail "program not built: $BRINDLOW"
zlib=$(ldconfig -p | awk '$1 == "libz.so.1" && !found {print $NF; found = 1}')
[[ -n "$zlib" ]] || e2e_fail "no libz.so.1 to stand in for SDL"

# name | what stands under SDL's name | what standard error must say
cases=(
  "not SDL|link:$zlib|undefined symbol: SDL_"
  "not a library|text:not a shared object|libSDL2-2.0.so.0"
)
for row in "${cases[@]}"; do
  IFS='|' read -r name stand_in expected <<<"$row"
  dir=$E2E_TMP/${name// /-}
  mkdir -p "$dir"
  case $stand_in in
    link:*) ln -s "${stand_in#link:}" "$dir/libSDL2-2.0.so.0" ;;
    text:*) echo "${stand_in#text:}" >"$dir/libSDL2-2.0.so.0" ;;
  esac
  code=0
  LD_LIBRARY_PATH=$dir timeout 20 "$BRINDLOW" >"$E2E_LOG" 2>&1 || code=$?
  ((code == 1)) || e2e_fail "$name: exit code $code, expected 1"
  grep -q "Brindlow: .*libSDL2-2.0.so.0" "$E2E_LOG" || e2e_fail "$name: the library is not named"
  grep -qF "$expected" "$E2E_LOG" || e2e_fail "$name: no '$expected' in the message"
  e2e_log "$name: exit code 1, $(head -c 100 "$E2E_LOG")"
done
