#!/usr/bin/env bash
# Closing an edited design asks once, in the real program on the virtual
# display that xvfb-run gives it, answered from the keyboard. On a design
# just opened, a click on the sheet, Ctrl+A and Ctrl+R turn every component;
# then:
#   - 文件 › 关闭 asks whether to save it; 取消 (Escape) keeps the design in
#     its window, still marked; asked again, 否 closes it, and the program
#     then ends on a SIGTERM without a question: the design left nothing
#     behind to ask about;
#   - a SIGTERM asks; 否 ends the program.
# Either way the file stays as it was.
#
#   close_question_gui_test.sh <kestrolin program> <examples/hello.dsn>
set -euo pipefail
program=$1
example=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export KESTROLIN_CONFIG_HOME=$work/config
# A GTK warning of a misused widget ends the program, and so fails the test.
export G_DEBUG=fatal-criticals
design=$work/hello.dsn

# shellcheck source=gui_program.sh
source "$(dirname "$0")/gui_program.sh"

# Answers the question shown with the key of its button: Escape for 取消,
# n for 否.
answer() {
  timeout "$deadline" xdotool windowfocus --sync "$question" key "$1"
  wait_until "the question to go" shown_titles asks_not
}

close_by_menu() {
  turn_every_component
  xdotool key alt+f
  wait_line 'menu shown 文件(&F)'
  xdotool key c
  wait_until "the question whether to save" shown_titles asks
  answer Escape
  wait_match '^toolbar 标准: .* 57603\+ '
  wait_no_line 'menu shown 文件(&F)'

  timeout "$deadline" xdotool windowfocus --sync "$main" key alt+f
  wait_line 'menu shown 文件(&F)'
  xdotool key c
  wait_until "the question whether to save" shown_titles asks
  answer alt+n
  wait_until "the design's window to close" "grep '^view ' $(printf %q "$report")" lacks_view
  cmp -s "$example" "$design" || fail "否 changed the design file"
  kill -TERM "$program_pid"
  wait_until "the program to end without a question" shown_titles ended
}

signal_and_no() {
  turn_every_component
  kill -TERM "$program_pid"
  wait_until "the question whether to save" shown_titles asks
  answer alt+n
  wait_until "the program to end" shown_titles ended
  cmp -s "$example" "$design" || fail "否 changed the design file"
}

cp "$example" "$design"
run_program --open "$design" close_by_menu
echo "文件 › 关闭, 取消 then 否: ok"
cp "$example" "$design"
run_program --open "$design" signal_and_no
echo "SIGTERM, 否: ok"
