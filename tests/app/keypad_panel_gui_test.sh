#!/usr/bin/env bash
# The PWM generator panel G1 of the example design while it runs, in the
# real program on the virtual display that xvfb-run gives it. A click on an
# empty spot of the sheet, and one on the panel beside its keys, change no
# pixel of the panel or its keys' legends: the panel's next frame,
# the one that shows its ESC key pressed on the keyboard, differs from the
# panel before the clicks only in that key. Once the key goes up the next
# frame shows it released: the panel is as before. The names beside the
# panels, drawn in the font the panels' legends share, stay as they were
# through it all.
#
#   keypad_panel_gui_test.sh <kestrolin program> <examples/instrument_panels.dsn>
set -euo pipefail
program=$1
example=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export KESTROLIN_CONFIG_HOME=$work/config
# A GTK warning of a misused widget ends the program, and so fails the test.
export G_DEBUG=fatal-criticals
design=$work/instrument_panels.dsn
cp "$example" "$design"

# shellcheck source=gui_program.sh
source "$(dirname "$0")/gui_program.sh"

# The view shows the sheet at zoom 1 from its top-left corner: a point of
# the sheet, in internal units, is that many pixels right of and below the
# view's corner. G1's body is 388 x 168 units from (32, 32). (A click on
# the panel selects it, and a selected component's name is drawn over its
# neighbour: the body is what is compared.)
readonly pressed=FFC000  # the panel's pressed colour, 0x00C0FF as BGR
readonly crop_size=388x168
escape_key() { echo $((vx + 254)) $((vy + 168)); }  # its top-left corner

# The colour of the screen's pixel at x y, as RRGGBB.
pixel() {
  import -window root -crop "1x1+$1+$2" +repage "$work/pixel.png"
  convert "$work/pixel.png" -format '%[hex:p{0,0}]' info:
}
# A picture of the panel into $1.
shoot_panel() { import -window root -crop "$crop_size+$((vx + 32))+$((vy + 32))" +repage "$1"; }
# Pictures of the names of PS1 and G3 beside their panels ("POWER_SUPPLY
# PS1" from (422, 246), "PWM_GENERATOR_DT G3" from (250, 474)) into $1-ps1.png
# and $1-g3.png.
shoot_names() {
  import -window root -crop "100x34+$((vx + 422))+$((vy + 246))" +repage "$1-ps1.png"
  import -window root -crop "120x34+$((vx + 250))+$((vy + 474))" +repage "$1-g3.png"
}
# The number of pixels that differ between two pictures.
differing() { compare -metric AE "$1" "$2" null: 2>&1 | cut -d' ' -f1 || true; }
# The panel shows its ESC key in the pressed colour (a point inside the
# key, clear of its legend).
escape_pressed() {
  read -r ex ey <<< "$(escape_key)"
  [ "$(pixel $((ex + 3)) $((ey + 3)))" = "$pressed" ]
}
# The panel as it was before the click, pixel for pixel.
panel_as_before() {
  shoot_panel "$work/now.png"
  [ "$(differing "$work/now.png" "$work/before.png")" = 0 ]
}
# The same, but for the ESC key, painted over in both pictures.
panel_as_before_but_escape() {
  shoot_panel "$work/now.png"
  local box="rectangle 221,135 243,157"
  convert "$work/now.png" -fill black -draw "$box" "$work/now_masked.png"
  convert "$work/before.png" -fill black -draw "$box" "$work/before_masked.png"
  [ "$(differing "$work/now_masked.png" "$work/before_masked.png")" = 0 ]
}
# The panel is drawn: the chosen step button, 1, shows in the pressed
# colour; two pictures in a row are alike once the first frames are shown.
panel_settled() {
  [ "$(pixel $((vx + 273)) $((vy + 87)))" = "$pressed" ] || return 1
  shoot_panel "$work/before.png"
  shoot_panel "$work/again.png"
  [ "$(differing "$work/before.png" "$work/again.png")" = 0 ]
}
# The names as they were before the clicks, pixel for pixel.
names_as_before() {
  shoot_names "$work/names_now"
  local name
  for name in ps1 g3; do
    [ "$(differing "$work/names_now-$name.png" "$work/names_before-$name.png")" = 0 ] ||
      fail "the clicks changed $(differing "$work/names_now-$name.png" "$work/names_before-$name.png") pixels of the name of ${name^^}"
  done
}

walk_panel() {
  local report=$1
  wait_match '^view instrument_panels\.dsn '
  read -r _ _ vx vy _ _ <<< "$(grep '^view ' "$report")"
  local main
  main=$(xdotool search --onlyvisible --pid "$program_pid" --name '^Kestrolin' | head -1)
  timeout "$deadline" xdotool windowfocus --sync "$main" key ctrl+Return
  wait_match '^output 状态: .*【G1】仿真模型成功加载'
  wait_until "G1 to be drawn and settle" "echo step button: \$(pixel $((vx + 273)) $((vy + 87)))" \
    panel_settled
  shoot_names "$work/names_before"

  # A click on the sheet where nothing lies, right of G3 and below KP1, then
  # one on G1 beside its keys, which arms it for the keyboard.
  xdotool mousemove $((vx + 600)) $((vy + 520)) click 1
  xdotool mousemove $((vx + 40)) $((vy + 194)) click 1
  # Escape on the keyboard works G1's ESC. The frame that shows it pressed
  # comes after those the clicks made, which showed the keys released.
  read -r ex ey <<< "$(escape_key)"
  xdotool keydown Escape
  wait_until "ESC pressed on the keyboard" "echo ESC: \$(pixel $((ex + 3)) $((ey + 3)))" escape_pressed
  panel_as_before_but_escape ||
    fail "the clicks changed $(differing "$work/now_masked.png" "$work/before_masked.png") pixels of G1"
  names_as_before
  xdotool keyup Escape
  wait_until "ESC let go on the keyboard" "differing $work/now.png $work/before.png" panel_as_before
}
run_program --open "$design" walk_panel
echo "keypad panel keys and legends while running: ok"
