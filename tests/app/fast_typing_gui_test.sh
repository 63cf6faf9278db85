#!/usr/bin/env bash
# Values typed into 预置数据 at machine speed, in the real program on the
# virtual display that xvfb-run gives it, on a copy of the example design:
# LCD1 selected, 仿真 › 预置数据, row 1's 十进制 cell clicked, then with no
# delay between the keys "11⏎22⏎33⏎44⏎", Left, and "5⇥77⇥" (row 5's 附加
# and 十进制); 确定 and Ctrl+S. dsntool dump shows rows 1-4 holding 11, 22,
# 33 and 44, row 5 附加 5 and 77, and every other row as the example has it.
# (The keys typed before the queue was idle went into the cell just left.)
#
# Then typed ahead of the dialog: LCD1 selected, with no delay alt+s Up Up
# Return (仿真 › 预置数据), Right Right Right and "77⏎88⏎", and 确定
# clicked as soon as the dialog shows: rows 1-2 hold 77 and 88, every other
# row as the example has it. (The keys typed while the dialog opened were
# lost, or came after 确定.)
#
#   fast_typing_gui_test.sh <kestrolin program> <dsntool program> <examples/hello.dsn>
set -euo pipefail
program=$1
dsntool=$2
example=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export KESTROLIN_CONFIG_HOME=$work/config
# A GTK warning of a misused widget ends the program, and so fails the test.
export G_DEBUG=fatal-criticals
design=$work/hello.dsn
cp "$example" "$design"

# shellcheck source=gui_program.sh
source "$(dirname "$0")/gui_program.sh"

preset_rows() { "$dsntool" dump "$1" | grep -E '^ +row [0-9]+ ' || true; }
expected_rows=$(preset_rows "$example" | sed -E \
  -e 's/^( +row 1 type 0 typeex 0 data )[0-9]+ /\111 /' -e 's/^( +row 2 type 0 typeex 0 data )[0-9]+ /\122 /' \
  -e 's/^( +row 3 type 0 typeex 0 data )[0-9]+ /\133 /' -e 's/^( +row 4 type 0 typeex 0 data )[0-9]+ /\144 /' \
  -e 's/^( +row 5 type 0 typeex )0 data [0-9]+ /\15 data 77 /')
[ "$(diff <(preset_rows "$example") <(echo "$expected_rows") | grep -c '^>')" -eq 5 ] ||
  fail "hello.dsn's rows 1-5 are no longer instructions of 附加 0"

readonly marked='  item 65280 enabled checked &1 hello.dsn*'
readonly unmarked='  item 65280 enabled checked &1 hello.dsn'

select_lcd() {
  wait_match '^view hello\.dsn '
  read -r _ _ vx vy _ _ <<< "$(grep '^view ' "$report")"
  main=$(main_window)
  timeout "$deadline" xdotool windowfocus --sync "$main"
  # LCD1's body lies at (200, 210) of the view; selected, it has pre-set data.
  xdotool mousemove $((vx + 200)) $((vy + 210)) click 1
  wait_line '  item 32886 enabled 预置数据...'
}
# 确定, and the design saved.
ok_and_save() {
  xdotool mousemove $((X + 1320)) $((Y + 645)) click 1
  wait_no_window 预置数据
  wait_line "$marked"
  timeout "$deadline" xdotool windowfocus --sync "$main" key ctrl+s
  wait_line "$unmarked"
}

type_quickly() {
  select_lcd
  xdotool key alt+s
  wait_line 'menu shown 仿真(&S)'
  # 预置数据 is the menu's last item but one.
  xdotool key Up Up Return
  wait_window 预置数据
  eval "$(xdotool getwindowgeometry --shell "$window")"
  # Row 1's 十进制 cell; the keys go to the window under the pointer.
  xdotool mousemove $((X + 340)) $((Y + 56)) click 1
  xdotool type --delay 0 "$(printf '11\r22\r33\r44\r')"
  xdotool key --delay 0 Left
  xdotool type --delay 0 "$(printf '5\t77\t')"
  ok_and_save
}

type_ahead() {
  select_lcd
  # 预置数据 is 仿真's last item but one; the keys go to the window under the
  # pointer, the main window's, until the dialog shows.
  xdotool key --delay 1 alt+s Up Up Return Right Right Right
  xdotool type --delay 1 "$(printf '77\r88\r')"
  wait_window 预置数据
  eval "$(xdotool getwindowgeometry --shell "$window")"
  ok_and_save
}

run_program --open "$design" type_quickly
rows=$(preset_rows "$design")
[ "$rows" = "$expected_rows" ] ||
  fail "the saved rows differ from those typed: $(diff <(echo "$expected_rows") <(echo "$rows") | head -20)"
echo "预置数据 typed at machine speed: ok"

cp "$example" "$design"
run_program --open "$design" type_ahead
rows=$(preset_rows "$design")
expected_rows=$(preset_rows "$example" | sed -E \
  -e 's/^( +row 1 type 0 typeex 0 data )[0-9]+ /\177 /' -e 's/^( +row 2 type 0 typeex 0 data )[0-9]+ /\188 /')
[ "$rows" = "$expected_rows" ] ||
  fail "the saved rows differ from those typed ahead of the dialog: $(diff <(echo "$expected_rows") <(echo "$rows") | head -20)"
echo "预置数据 typed ahead of the dialog: ok"
