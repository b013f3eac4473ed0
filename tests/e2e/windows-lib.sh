# shellcheck shell=bash
# Helpers for the end-to-end tests of the Windows build under Wine (tests/e2e/win32_*.sh). Source
# after lib.sh; BRINDLOW is the Wine launcher tests/e2e/windows/brindlow.sh.

WIN_WINE=("$E2E_ROOT/scripts/wine-run.sh")

# win_reg_set KEY NAME TYPE VALUE: sets a value of the prefix's registry for the programs started
# after it; the value the prefix had is put back when the test ends.
WIN_RESTORE=()
win_reg_set() {
  local key=$1 name=$2 type=$3 value=$4 old
  old=$("${WIN_WINE[@]}" reg query "$key" /v "$name" 2>/dev/null | awk -v n="$name" '$1 == n {print $3}' | tr -d '\r')
  WIN_RESTORE+=("$key|$name|$type|$old")
  "${WIN_WINE[@]}" reg add "$key" /v "$name" /t "$type" /d "$value" /f >/dev/null ||
    e2e_fail "could not set $key\\$name in the Wine prefix"
}

win_restore() {
  local entry key name type old
  for entry in "${WIN_RESTORE[@]}"; do
    IFS='|' read -r key name type old <<<"$entry"
    if [[ -n "$old" ]]; then
      # reg query prints DWORDs in hex.
      [[ "$type" == REG_DWORD ]] && old=$((old))
      "${WIN_WINE[@]}" reg add "$key" /v "$name" /t "$type" /d "$old" /f >/dev/null || true
    else
      "${WIN_WINE[@]}" reg delete "$key" /v "$name" /f >/dev/null 2>&1 || true
    fi
  done
}

win_cleanup() {
  win_restore
  e2e_cleanup
}
trap win_cleanup EXIT
