#!/usr/bin/env bash
# An edit made with the keyboard alone, in the real program on the virtual
# display that xvfb-run gives it. On a design just opened, a click on the
# sheet, Ctrl+A and Ctrl+R turn every component: the design is marked at once
# (保存 is offered), and asked to end (a SIGTERM) the program asks whether to
# save it, leaving the file as it was. 取消 keeps the program; Ctrl+S writes
# the turned components, after which the program ends without asking.
#
#   design_mark_gui_test.sh <kestrolin program> <examples/hello.dsn>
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

# shellcheck source=gui_program.sh
source "$(dirname "$0")/gui_program.sh"

turn_and_end() {
  turn_every_component

  kill -TERM "$program_pid"
  wait_until "the question whether to save" shown_titles asks
  cmp -s "$example" "$design" || fail "the design file changed before it was saved"
  timeout "$deadline" xdotool windowfocus --sync "$question" key Escape
  wait_until "the question to go" shown_titles asks_not
  kill -0 "$program_pid" 2>/dev/null || fail "取消 ended the program"

  timeout "$deadline" xdotool windowfocus --sync "$main" key ctrl+s
  wait_file "$design" "<SYMBOL [^>]*rotate='[1-7]'"
  wait_match '^toolbar 标准: .* 57603- '
}
# The program then ends at once: nothing is left to ask about.
run_program --open "$design" turn_and_end
echo "marking a keyboard edit: ok"
