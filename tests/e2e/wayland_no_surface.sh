#!/usr/bin/env bash
# When the program cannot have a window to draw in, it says so on standard error, naming the
# window system where it knows one, and exits with code 1 at once: it never runs on unseen.
# shellcheck source=tests/e2e/wayland-lib.sh
source "$(dirname "$0")/wayland-lib.sh"

[[ -x "$BRINDLOW" ]] || e2e_fail "program not built: $BRINDLOW"
# name | environment | what standard error must say
cases=(
  "no compositor at the named socket|WAYLAND_DISPLAY=brindlow-none|no Wayland compositor answers at brindlow-none"
  "Wayland asked for, no compositor|WAYLAND_DISPLAY=brindlow-none SDL_VIDEODRIVER=wayland|wayland"
)
for row in "${cases[@]}"; do
  IFS='|' read -r name environment expected <<<"$row"
  code=0
  # shellcheck disable=SC2086  # the environment is a list of assignments
  env -u DISPLAY $environment timeout 20 "$BRINDLOW" >"$E2E_LOG" 2>&1 || code=$?
  ((code == 1)) || e2e_fail "$name: exit code $code, expected 1"
  grep -qiF "$expected" "$E2E_LOG" || e2e_fail "$name: no '$expected' in the message"
  e2e_log "$name: exit code 1, $(head -c 120 "$E2E_LOG")"
done
