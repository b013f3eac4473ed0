#!/usr/bin/env bash
# docs/platform.md stays true: its program (the form, the C++ and the CMakeLists.txt as the page
# shows them) builds out of tree against the installed platform alone and runs: the lamp's trigger
# lights it and dims it back, the dot's handlers fade and tint it, and the Quit button's OnClick
# handler ends the program with exit code 0. Its C++ excerpts are the installed headers' own
# words, its pkg-config build builds, and each command it shows prints what the page says.
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"
# shellcheck source=tests/e2e/install.sh
source "$(dirname "$0")/install.sh"

page="$E2E_ROOT/docs/platform.md"
blocks="$E2E_ROOT/tests/e2e/tools/doc_blocks.py"
e2e_install_platform
src="$E2E_TMP/guide-src"
python3 "$blocks" extract "$page" "$src" >/dev/null || e2e_fail "could not extract the guide's blocks"
for f in Guide.form Guide.cpp CMakeLists.txt run-1.sh output-1.txt output-2.txt; do
  [[ -s "$src/$f" ]] || e2e_fail "the guide shows no $f"
done

python3 "$blocks" excerpts "$page" $(find "$E2E_PREFIX/include" -name '*.h') "$src/Guide.cpp" ||
  e2e_fail "the guide quotes C++ that is neither in the installed headers nor in its program"
e2e_log "every C++ excerpt of the guide is in the installed headers or its program"

cmake -S "$src" -B "$E2E_TMP/guide-build" -DCMAKE_PREFIX_PATH="$E2E_PREFIX" \
  -DCMAKE_BUILD_TYPE=Release >"$E2E_TMP/guide.log" 2>&1 &&
  cmake --build "$E2E_TMP/guide-build" -j 2 >>"$E2E_TMP/guide.log" 2>&1 ||
  { cat "$E2E_TMP/guide.log" >&2; e2e_fail "the guide's program does not build with CMake against the installed package"; }
e2e_log "the guide's program builds with CMake against the installed package"

# The pkg-config build, in a folder of its own with the prefix's tools found as the page says.
pcdir=$(dirname "$(find "$E2E_PREFIX" -name brindlow-ui.pc | head -n 1)")
byhand="$E2E_TMP/guide-byhand"
mkdir -p "$byhand"
cp "$src/Guide.form" "$src/Guide.cpp" "$byhand/"
(cd "$byhand" && PATH="$E2E_PREFIX/bin:$PATH" PKG_CONFIG_PATH="$pcdir" bash -e "$src/run-1.sh") \
  >"$E2E_TMP/byhand.log" 2>&1 || { cat "$E2E_TMP/byhand.log" >&2; e2e_fail "the guide's pkg-config build fails"; }
[[ -x "$byhand/guide" ]] || e2e_fail "the guide's pkg-config build wrote no program"
e2e_log "the guide's pkg-config build builds the program"

# Each command block: its "$ " lines run in order where the program was built by hand, and
# together print exactly the other lines (standard error and output together).
xdg="$E2E_TMP/xdg"
mkdir -m 700 "$xdg"
for out in "$src"/output-*.txt; do
  script=$(sed -n 's/^\$ //p' "$out")
  expected=$(grep -v '^\$ ' "$out")
  got=$(cd "$byhand" && PATH="$E2E_PREFIX/bin:$PATH" XDG_RUNTIME_DIR="$xdg" bash -c "$script" 2>&1) || true
  [[ "$got" == "$expected" ]] ||
    e2e_fail "$(basename "$out"): the guide says"$'\n'"$expected"$'\n'"but the commands print"$'\n'"$got"
done
e2e_log "every command the guide shows prints what the guide says"

BRINDLOW="$E2E_TMP/guide-build/guide"
e2e_start
e2e_wait_window "Guide"
read -r _ _ w h < <(e2e_geometry)
[[ "$w $h" == "360 240" ]] || e2e_fail "client area is ${w}x${h}, expected 360x240"

slate=455A64 amber=FFC107 blue=1565C0 red=E53935 background=F0F0F0
e2e_wait_scene 2 "100 100 $slate" "260 100 $blue" "10 200 $background"
e2e_log "at rest: slate lamp, blue dot"
e2e_move 100 100
e2e_wait_scene 2 "100 100 $amber" "260 100 $blue"
e2e_log "the lamp's Trigger lit it"
e2e_move 260 100
e2e_wait_scene 3 "100 100 $slate" "260 100 $(e2e_over "$red" 0.5 "$background")"
e2e_log "the lamp's TriggerInverse dimmed it; the dot's OnMouseEnter handler faded and tinted it"
e2e_move 10 200
e2e_wait_scene 2 "260 100 $blue"
e2e_log "the dot's OnMouseLeave handler brought it back"
e2e_move 300 206
xdotool click 1 || e2e_fail "could not click the Quit button"
e2e_wait_exit
[[ "$E2E_EXIT" == 0 ]] || e2e_fail "exit code $E2E_EXIT after Quit, expected 0"
e2e_log "the Quit button's OnClick handler ended the program with exit code 0"
