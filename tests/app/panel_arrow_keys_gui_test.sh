#!/usr/bin/env bash
# The arrow keys stay with the sheet while a design runs, in the real
# program on the virtual display that xvfb-run gives it.
#
# motors_and_controls.dsn: after a click on the empty sheet, 1 shows K1
# pressed; after Up, 1 still does, as the sheet kept the keys.
# instrument_panels.dsn: after a click on KP1 beside its keys, each Up moves
# its selection to the next key, and a digit typed afterwards selects that
# key.
#
#   panel_arrow_keys_gui_test.sh <kestrolin program> <examples folder>
set -euo pipefail
program=$1
examples=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export KESTROLIN_CONFIG_HOME=$work/config
# A GTK warning of a misused widget ends the program, and so fails the test.
export G_DEBUG=fatal-criticals

# shellcheck source=gui_program.sh
source "$(dirname "$0")/gui_program.sh"

# The colour of the screen's pixel at x y, as RRGGBB.
pixel() {
  import -window root -crop "1x1+$1+$2" +repage "$work/pixel.png"
  convert "$work/pixel.png" -format '%[hex:p{0,0}]' info:
}
is_colour() { [ "$(pixel "$1" "$2")" = "$3" ]; }

# Starts the run of the design just opened (named $1) and waits until the
# model of component $2 is loaded; sets vx vy, the view's top-left corner,
# which shows the sheet at zoom 1 from its top-left corner.
start_run() {
  wait_match "^view $1 "
  read -r _ _ vx vy _ _ <<< "$(grep '^view ' "$report")"
  main=$(main_window)
  timeout "$deadline" xdotool windowfocus --sync "$main" key ctrl+Return
  wait_match "^output 状态: .*【$2】仿真模型成功加载"
}

# K1 lies at (149, 353) of the sheet: green pressed, light grey released.
readonly k1_pressed=00C000 k1_released=C0C0C0
walk_key() {
  start_run 'motors_and_controls\.dsn' K1
  local kx=$((vx + 149)) ky=$((vy + 353))
  wait_until "K1 to be drawn released" "echo K1: \$(pixel $kx $ky)" is_colour $kx $ky $k1_released
  # Empty sheet, between the motors and the keys.
  xdotool mousemove $((vx + 300)) $((vy + 180)) click 1
  wait_line 'focus view'
  xdotool keydown 1
  wait_until "K1 pressed by 1" "echo K1: \$(pixel $kx $ky)" is_colour $kx $ky $k1_pressed
  xdotool keyup 1
  wait_until "K1 let go" "echo K1: \$(pixel $kx $ky)" is_colour $kx $ky $k1_released
  xdotool key Up
  xdotool keydown 1
  wait_until "K1 pressed by 1 after Up" \
    "echo K1: \$(pixel $kx $ky); grep '^focus ' \"\$report\"" is_colour $kx $ky $k1_pressed
  xdotool keyup 1
  wait_until "K1 let go after Up" "echo K1: \$(pixel $kx $ky)" is_colour $kx $ky $k1_released
}

# KP1's key k shows its fill at (503 + 35 * ((k - 1) % 8), 300 + 25 * ((k - 1) / 8))
# of the sheet: orange for the selected key, grey for the others.
readonly kp_selected=FFC000
# The keys showing the selected colour, from one picture of the keys.
selected_key() {
  import -window root -crop "246x76+$((vx + 503))+$((vy + 300))" +repage "$work/keys.png"
  local k format=""
  for k in $(seq 32); do
    format+="$k:%[hex:p{$((35 * ((k - 1) % 8))),$((25 * ((k - 1) / 8)))}]\n"
  done
  convert "$work/keys.png" -format "$format" info: | grep ":$kp_selected\$" | cut -d: -f1
}
selects() { [ "$(selected_key | tr '\n' ' ')" = "$1 " ]; }
wait_selected() { wait_until "KP1 to select key $1 only" "echo selected: \$(selected_key)" selects "$1"; }
walk_keypad() {
  start_run 'instrument_panels\.dsn' KP1
  wait_selected 1
  # KP1's body left of its keys: the click gives it the keys.
  xdotool mousemove $((vx + 492)) $((vy + 340)) click 1
  wait_line 'focus view'
  local k
  for k in 2 3 4; do
    xdotool key Up
    wait_selected "$k"
  done
  xdotool key 7
  wait_selected 7
  xdotool key Up
  wait_selected 8
}

cp "$examples/motors_and_controls.dsn" "$work/"
run_program --open "$work/motors_and_controls.dsn" walk_key
cp "$examples/instrument_panels.dsn" "$work/"
run_program --open "$work/instrument_panels.dsn" walk_keypad
echo "arrow keys stay with the sheet while running: ok"
