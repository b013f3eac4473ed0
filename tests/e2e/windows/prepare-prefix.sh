#!/usr/bin/env bash
# Usage: tests/e2e/windows/prepare-prefix.sh
# Makes the Wine prefix of the end-to-end tests (BRINDLOW_WINEPREFIX) ready for them: where Wine
# is not Windows, the prefix is set up as a Windows desktop would be, never the program changed.
# - The pointer's leave comes after the hover time (400 ms by default under Wine, 94 to 387 ms
#   late in measurements), where Windows sends it at once: 20 ms.
# - Screen density 96 (scale 1) and the Windows version of today, which single tests change and
#   put back.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
wine=("$here/../../../scripts/wine-run.sh")
"${wine[@]}" reg add 'HKCU\Control Panel\Mouse' /v MouseHoverTime /t REG_SZ /d 20 /f >/dev/null
"${wine[@]}" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 96 /f >/dev/null
"${wine[@]}" reg add 'HKCU\Software\Wine' /v Version /t REG_SZ /d win10 /f >/dev/null
# The session these commands started has no display; the tests' programs must not join it.
"${wine[@]}" --wait-session
