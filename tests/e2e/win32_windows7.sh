#!/usr/bin/env bash
# Under Windows 7 the style's background is 0xF4F4F4 (0xF0F0F0 under Windows 8, 10 and 11), chosen
# by the running system's version.
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"
# shellcheck source=tests/e2e/windows-lib.sh
source "$(dirname "$0")/windows-lib.sh"

win_reg_set 'HKCU\Software\Wine' Version REG_SZ win7
e2e_start
e2e_wait_window
e2e_wait_scene 0 "400 300 F4F4F4" "639 479 F4F4F4" "76 128 0000FF"
e2e_close_expect_success
