#!/usr/bin/env bash
# A window that the window system hid and shows again (minimised and restored) gets its pixels
# back exactly as they were: the last frame is kept, and sent again when the window is exposed.
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"
# shellcheck source=tests/e2e/scene.sh
source "$(dirname "$0")/scene.sh"

scene_start_at_rest
e2e_client_snapshot "$E2E_TMP/before.rgb" >/dev/null

xdotool windowminimize --sync "$E2E_WID" || e2e_fail "the window could not be minimised"
e2e_log "minimised"
wmctrl -i -a "$E2E_WID" || e2e_fail "the window could not be restored"
timeout "$E2E_TIMEOUT" xdotool search --sync --onlyvisible --name '^Brindlow$' >/dev/null 2>&1 ||
  e2e_fail "the window did not come back"
e2e_log "restored"

# The restored window may take a moment to be mapped and drawn; poll until it equals the snapshot.
for ((i = 0; i < E2E_TIMEOUT * 10; i++)); do
  e2e_client_snapshot "$E2E_TMP/after.rgb" >/dev/null
  cmp -s "$E2E_TMP/before.rgb" "$E2E_TMP/after.rgb" && break
  sleep 0.1
done
cmp -s "$E2E_TMP/before.rgb" "$E2E_TMP/after.rgb" ||
  e2e_fail "the restored window differs from the window before it was minimised"
e2e_log "the restored window shows the same pixels as before"

e2e_close_expect_success
