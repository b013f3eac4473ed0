#!/usr/bin/env bash
# examples/hello, built out of tree against the installed platform alone, runs: its square lights
# up and dims through the form's own trigger animations, its dot fades through the C++ handlers,
# and closing the window ends it with exit code 0.
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"
# shellcheck source=tests/e2e/install.sh
source "$(dirname "$0")/install.sh"

e2e_install_platform
cp -r "$E2E_ROOT/examples/hello" "$E2E_TMP/hello-src"
cmake -S "$E2E_TMP/hello-src" -B "$E2E_TMP/hello-build" -DCMAKE_PREFIX_PATH="$E2E_PREFIX" \
  -DCMAKE_BUILD_TYPE=Release >"$E2E_TMP/hello.log" 2>&1 &&
  cmake --build "$E2E_TMP/hello-build" -j 2 >>"$E2E_TMP/hello.log" 2>&1 ||
  { cat "$E2E_TMP/hello.log" >&2; e2e_fail "the example does not build against the installed package"; }
e2e_log "built out of tree against the installed package"

BRINDLOW="$E2E_TMP/hello-build/hello"
e2e_start
e2e_wait_window "Hello"
read -r _ _ w h < <(e2e_geometry)
[[ "$w $h" == "320 200" ]] || e2e_fail "client area is ${w}x${h}, expected 320x200"

green=2E7D32 amber=FFB300 blue=1565C0 background=F0F0F0
e2e_wait_scene 2 "90 100 $green" "230 100 $blue" "10 10 $background"
e2e_log "at rest: green square, blue dot"
e2e_move 90 100
e2e_wait_scene 2 "90 100 $amber" "230 100 $blue"
e2e_log "the square's trigger animation lit it up"
e2e_move 230 100
faded=$(e2e_over "$blue" 0.25 "$background")
e2e_wait_scene 3 "90 100 $green" "230 100 $faded"
e2e_log "the dot's handler faded it; the square dimmed back"
e2e_move 10 10
e2e_wait_scene 2 "230 100 $blue"
e2e_close_expect_success
