#!/usr/bin/env bash
# 选项 › 远程模块 in the real program on the virtual display that xvfb-run
# gives it, on a copy of the example design:
#   - 确定 without a change leaves the design unmarked: the 窗口 menu lists
#     it without "*", a SIGTERM ends the program without a question, and the
#     file stays as it was;
#   - 采样间隔 100 typed over with 200, then 确定: the design is marked (the
#     窗口 menu lists it with "*"), and Ctrl+S writes a file that differs
#     from the example in <VTIME> alone.
#
#   remote_module_mark_gui_test.sh <kestrolin program> <examples/hello.dsn>
set -euo pipefail
program=$1
example=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export KESTROLIN_CONFIG_HOME=$work/config
# A GTK warning of a misused widget ends the program, and so fails the test.
export G_DEBUG=fatal-criticals
design=$work/hello.dsn
cp "$example" "$design"
grep -q '<VTIME>100</VTIME>' "$design" || fail "the example's sampling interval is not 100"

# shellcheck source=gui_program.sh
source "$(dirname "$0")/gui_program.sh"

readonly unmarked='  item 65280 enabled checked &1 hello.dsn'
readonly marked='  item 65280 enabled checked &1 hello.dsn*'

# 选项 › 远程模块, the menu's last item; its window's id is then in `window`
# and its corner in X and Y.
open_dialog() {
  timeout "$deadline" xdotool windowfocus --sync "$main" key alt+o
  wait_line 'menu shown 选项(&O)'
  xdotool key Up Return
  wait_window 远程模块
  eval "$(xdotool getwindowgeometry --shell "$window")"
}
# Points of the dialog, from its corner: the value of 采样间隔 and 确定.
click_sampling() { xdotool mousemove $((X + 300)) $((Y + 149)) click 1; }
click_ok() {
  xdotool mousemove $((X + 592)) $((Y + 514)) click 1
  wait_no_window 远程模块
}

unchanged() {
  wait_match '^view hello\.dsn '
  main=$(main_window)
  open_dialog
  click_ok
  wait_line "$unmarked"
  # Unmarked, the design leaves nothing to ask about.
  kill -TERM "$program_pid"
  wait_until "the program to end without a question" shown_titles ended
  cmp -s "$example" "$design" || fail "确定 without a change changed the design file"
}

changed() {
  wait_match '^view hello\.dsn '
  main=$(main_window)
  open_dialog
  click_sampling
  xdotool key ctrl+a type 200
  click_ok
  wait_line "$marked"

  timeout "$deadline" xdotool windowfocus --sync "$main" key ctrl+s
  wait_file "$design" '<VTIME>200</VTIME>'
  wait_line "$unmarked"
  sed 's|<VTIME>200</VTIME>|<VTIME>100</VTIME>|' "$design" | cmp -s - "$example" ||
    fail "the saved design differs from the example beyond <VTIME>: $(diff "$example" "$design" | head -20)"
}

run_program --open "$design" unchanged
echo "远程模块, 确定 without a change: ok"
# Saved, the design leaves nothing to ask about: the program ends at once.
run_program --open "$design" changed
echo "远程模块, 采样间隔 changed: ok"
