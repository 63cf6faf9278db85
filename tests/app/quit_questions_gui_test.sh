#!/usr/bin/env bash
# Ending the program with several designs open asks about every edited
# design before any closes, in the real program on the virtual display that
# xvfb-run gives it. The designs are copies of examples opened one after the
# other (the first on the command line, the others by 文件 › 打开); an edit
# is a click on the sheet, Ctrl+A and Ctrl+R. The program is asked to end by
# 文件 › 退出 or by SIGTERM (the main window's close button sends the same
# close), and each question is answered from the keyboard: y (是), n (否) or
# c (取消, Escape). Then:
#   - after 取消, every design is still open (the 窗口 menu lists it) and
#     marked as before, and no file has changed, whatever was answered first;
#   - otherwise the program ends with status 0; a design answered 是 holds
#     byte for byte what 文件 › 保存 writes of the same edit, and every other
#     file is as it was.
#
#   quit_questions_gui_test.sh <kestrolin program> <examples folder>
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

# The 窗口 menu's line of design $1, marked (*) or not.
window_item() { printf '^  item 6528[0-9] .* &[0-9] %s%s$' "${1//./\\.}" "$2"; }
marked() { window_item "$1" '\*'; }
unmarked() { window_item "$1" ''; }

# Opens the copy of example $1 by 文件 › 打开, its path typed in the chooser.
open_design() {
  timeout "$deadline" xdotool windowfocus --sync "$main" key ctrl+o
  wait_window 打开
  xdotool type "$work/$1"
  xdotool key Return
  wait_match "^view ${1//./\\.} "
  wait_match "$(unmarked "$1")"
}

# Turns every component of the active design; waits until it is marked.
edit_active() {
  local x y
  read -r _ _ x y _ _ <<< "$(grep '^view ' "$report")"
  timeout "$deadline" xdotool windowfocus --sync "$main"
  xdotool mousemove $((x + 8)) $((y + 8)) click 1
  wait_line 'focus view'
  xdotool key ctrl+a ctrl+r
  wait_match "$(marked "$1")"
}

# Opens the designs $@ (the first is open already); those written NAME+ are
# edited.
open_and_edit() {
  main=$(main_window)
  local design
  for design in "$@"; do
    [ "$design" = "$1" ] || open_design "${design%+}"
    [ "$design" = "${design%+}" ] || edit_active "${design%+}"
  done
}

# Asks the program to end by $1 (quit or signal) and answers the questions
# with the letters of $2, one question each.
end_with() {
  if [ "$1" = quit ]; then
    timeout "$deadline" xdotool windowfocus --sync "$main" key alt+f
    wait_line 'menu shown 文件(&F)'
    xdotool key x
  else
    kill -TERM "$program_pid"
  fi
  local answer key shown
  for answer in $2; do
    wait_until "a question to answer $answer" shown_titles asks
    case $answer in y) key=alt+y ;; n) key=alt+n ;; c) key=Escape ;; esac
    shown=$question
    timeout "$deadline" xdotool windowfocus --sync "$question" key "$key"
    wait_until "the question answered $answer to go" shown_titles question_gone "$shown"
  done
}
question_gone() { [ "$(shown_question)" != "$1" ]; }

# After 取消: no question shows, and the 窗口 menu lists each design of $@
# marked as written (NAME+ marked).
check_all_open() {
  wait_until "the questions to go" shown_titles asks_not
  # The menu's report is written after the quit has stopped.
  timeout "$deadline" xdotool windowfocus --sync "$main" key alt+w
  wait_line 'menu shown 窗口(&W)'
  local design
  for design in "$@"; do
    if [ "$design" = "${design%+}" ]; then
      has_match "$(unmarked "$design")" || fail "$design is not listed unmarked: $(grep 'item 6528' "$report")"
    else
      has_match "$(marked "${design%+}")" || fail "${design%+} is not listed marked: $(grep 'item 6528' "$report")"
    fi
  done
  xdotool key Escape
  wait_no_line 'menu shown 窗口(&W)'
  asks_not || fail "a question shows after 取消"
  unchanged "${@%+}"
}

unchanged() {
  local name
  for name in "$@"; do
    cmp -s "$examples/$name" "$work/$name" || fail "$name changed"
  done
}
saved() {
  local name
  for name in "$@"; do
    cmp -s "$work/saved-$name" "$work/$name" || fail "$name does not hold its saved edit"
  done
}

fresh_copies() {
  local name
  for name in hello.dsn led_drivers.dsn segment_digits.dsn; do cp "$examples/$name" "$work/$name"; done
}

# What 文件 › 保存 writes of each edit, saved-NAME.
save_by_command() {
  open_and_edit hello.dsn+
  xdotool key ctrl+s
  wait_match "$(unmarked hello.dsn)"
  open_design led_drivers.dsn
  edit_active led_drivers.dsn
  xdotool key ctrl+s
  wait_match "$(unmarked led_drivers.dsn)"
  cp "$work/hello.dsn" "$work/saved-hello.dsn"
  cp "$work/led_drivers.dsn" "$work/saved-led_drivers.dsn"
}
fresh_copies
run_program --open "$work/hello.dsn" save_by_command
cmp -s "$examples/hello.dsn" "$work/saved-hello.dsn" && fail "文件 › 保存 wrote hello.dsn unchanged"

# Each 取消 in turn, by 文件 › 退出; then SIGTERM, 是 and 否.
two_cancelled() {
  open_and_edit hello.dsn+ led_drivers.dsn+
  end_with quit c
  check_all_open hello.dsn+ led_drivers.dsn+
  end_with quit "y c"
  check_all_open hello.dsn+ led_drivers.dsn+
  end_with quit "n c"
  check_all_open hello.dsn+ led_drivers.dsn+
  end_with signal "y n"
  wait_until "the program to end" shown_titles ended
}
if next_case; then
  fresh_copies
  run_program --open "$work/hello.dsn" two_cancelled
  saved hello.dsn
  unchanged led_drivers.dsn
  echo "two designs: 取消; 是, 取消; 否, 取消; then SIGTERM 是, 否: ok"
fi

for answers in "n y" "n n" "y y"; do
  next_case || continue
  two_answered() {
    open_and_edit hello.dsn+ led_drivers.dsn+
    end_with quit "$answers"
    wait_until "the program to end" shown_titles ended
  }
  fresh_copies
  run_program --open "$work/hello.dsn" two_answered
  case $answers in
    "n y") unchanged hello.dsn; saved led_drivers.dsn ;;
    "n n") unchanged hello.dsn led_drivers.dsn ;;
    "y y") saved hello.dsn led_drivers.dsn ;;
  esac
  echo "two designs, 文件 › 退出: $answers: ok"
done

# An unedited design between two edited ones is not asked about, and stays
# open after 取消 as they do.
three_designs() {
  open_and_edit hello.dsn+ segment_digits.dsn led_drivers.dsn+
  end_with quit "y c"
  check_all_open hello.dsn+ segment_digits.dsn led_drivers.dsn+
  end_with signal "n y"
  wait_until "the program to end" shown_titles ended
}
if next_case; then
  fresh_copies
  run_program --open "$work/hello.dsn" three_designs
  unchanged hello.dsn segment_digits.dsn
  saved led_drivers.dsn
  echo "three designs: 是, 取消; then SIGTERM 否, 是: ok"
fi

# An unedited design opened first stays open when the quit stops at the
# edited one.
unedited_first() {
  open_and_edit hello.dsn led_drivers.dsn+
  end_with quit c
  check_all_open hello.dsn led_drivers.dsn+
  end_with signal n
  wait_until "the program to end" shown_titles ended
}
if next_case; then
  fresh_copies
  run_program --open "$work/hello.dsn" unedited_first
  unchanged hello.dsn led_drivers.dsn
  echo "unedited, then edited: 取消; then SIGTERM 否: ok"
fi
