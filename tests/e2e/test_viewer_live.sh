#!/usr/bin/env bash
# brindlow-view follows a form file as an editor saves it: a colour changed in the file shows on
# screen, written in place and saved by renaming a new file over it; the square's own trigger
# animation runs under the pointer; a broken save shows its fault (with its line) over the last
# good form, and the next good save brings the form back in a window that kept the size it was
# given; closing the window ends the viewer with exit code 0.
# shellcheck source=tests/e2e/lib.sh
source "$(dirname "$0")/lib.sh"

BRINDLOW=${BRINDLOW_VIEW:-$E2E_ROOT/build/release/brindlow-view}
form="$E2E_TMP/live.form"
background=F0F0F0 strip=B3261E glow=FF8000

# write_form FILL [PROPERTY]: the form, its square filled with FILL; PROPERTY replaces the fill's
# property name (to break it). The fill is on line 12.
write_form() {
  cat <<FORM
TFormLive FormLive {
  Caption = "Live form"
  ClientWidth = 320
  ClientHeight = 240

  TRectangle Square {
    Position.X = 60.0
    Position.Y = 80.0
    Size.Width = 100.0
    Size.Height = 100.0
    Stroke.Kind = None
    ${2:-Fill.Color} = x$1
    TColorAnimation Glow {
      Duration = 0.2
      PropertyName = "Fill.Color"
      StartValue = x$1
      StopValue = xFF$glow
      Trigger = "IsMouseOver=true"
    }
    TColorAnimation Fade {
      Duration = 0.2
      PropertyName = "Fill.Color"
      StartValue = xFF$glow
      StopValue = x$1
      Trigger = "IsMouseOver=false"
    }
  }

  TCircle Dot {
    Position.X = 200.0
    Position.Y = 100.0
    Size.Width = 60.0
    Size.Height = 60.0
    OnMouseEnter = DotMouseEnter
  }
}
FORM
}

# saved_shows WHAT RRGGBB: waits until the square shows the colour. (How soon is measured from
# the frame log, outside the tests: a few milliseconds after the save.)
saved_shows() {
  e2e_wait_scene 0 "110 130 $2" "20 20 $background"
  e2e_log "$1: the new colour on screen"
}

write_form FF2040C0 >"$form"
e2e_start "$form"
e2e_wait_window "Live form"
e2e_wait_scene 0 "110 130 2040C0" "20 20 $background"
e2e_log "the form at rest"
grep -q 'handler "DotMouseEnter" of Dot.OnMouseEnter is not bound' "$E2E_LOG" ||
  e2e_fail "no warning about the unbound handler"

e2e_move 110 130
e2e_wait_scene 0 "110 130 $glow"
e2e_move 300 20
e2e_wait_scene 0 "110 130 2040C0"
e2e_log "the square's trigger animations ran"

write_form FF10A010 >"$form"
saved_shows "written in place" 10A010

write_form FFC01010 >"$form.new"
mv "$form.new" "$form"
saved_shows "renamed over it" C01010

# The user makes the window larger; saves keep that size.
xdotool windowsize --sync "$E2E_WID" 400 300 >/dev/null || e2e_fail "xdotool could not resize the window"
e2e_wait_scene 0 "399 299 $background"

write_form FF10A010 Fill.Colour >"$form"
e2e_wait_scene 0 "3 10 $strip" "110 130 C01010"
grep -q "live.form:12:5: error: unknown property \"Fill.Colour\"" "$E2E_LOG" ||
  e2e_fail "the fault's line and column were not reported"
e2e_log "a broken save: the fault at line 12 over the last good form"

write_form FF808000 >"$form"
e2e_wait_scene 0 "3 10 $background" "110 130 808000"
read -r _ _ w h < <(e2e_geometry)
[[ "$w $h" == "400 300" ]] || e2e_fail "the window is ${w}x${h} after the saves, expected 400x300"
e2e_log "fixed: the form again, in the window of the size it was given"
[[ $(grep -c 'DotMouseEnter' "$E2E_LOG") == 1 ]] || e2e_fail "the unbound handler was listed more than once"

e2e_close_expect_success
