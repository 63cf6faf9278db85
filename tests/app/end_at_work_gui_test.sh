#!/usr/bin/env bash
# Ending the program while the design is at work, in the real program on the
# virtual display that xvfb-run gives it, for each state of hello.dsn:
#   - running, paused and single-stepped, each after Ctrl+A, Ctrl+R;
#   - a component being dragged, the button still held;
#   - a text typed for the text tool and not yet placed (the unedited
#     design is asked about for it);
# and each way to end: SIGTERM, 文件 › 退出 and the main window's close button.
# One question whether to save comes; 是 writes the design with every pre-set
# row of the example as it was (a run takes them while it runs), with the
# drag or the typed text in it; 否 leaves the file as it was. The program
# ends with status 0, so with no sanitizer report.
# 取消 leaves the design as it was before the end request, in each state and
# after each way in turn: the run goes on (running, paused or stepped as it
# was), the mark and the tool are as they were (the program's report), the
# typed text still shows at the pointer; the design then ends as asked.
# Asked about the edited led_drivers.dsn only, 取消 leaves the unedited
# hello.dsn running beside it. The tab's × during a run asks once: 否
# closes the design, 取消 leaves the run going.
#
#   end_at_work_gui_test.sh <kestrolin program> <dsntool program> <examples/hello.dsn>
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

# shellcheck source=gui_program.sh
source "$(dirname "$0")/gui_program.sh"

preset_rows() { "$dsntool" dump "$1" | grep -E '^ +row [0-9]+ ' || true; }
expected_rows=$(preset_rows "$example")
[ "$(grep -c . <<< "$expected_rows")" -eq 25 ] || fail "hello.dsn no longer holds 25 pre-set rows"

# The view's top-left corner on the screen: vx vy.
view_corner() {
  wait_match '^view hello\.dsn '
  read -r _ _ vx vy _ _ <<< "$(grep '^view ' "$report")"
  main=$(main_window)
}

# The 仿真 toolbar: 停止 32782, 开始 32783, 单步 32784, 多步 32918, 暂停 32785.
sim_toolbar() { wait_match "^toolbar 仿真: $1\$"; }
run_after_edit() {
  turn_every_component
  view_corner
  timeout "$deadline" xdotool windowfocus --sync "$main" key ctrl+Return
  wait_match '^output 状态: .*【LCD1】仿真模型成功加载'
}
running() {
  run_after_edit
  sim_toolbar '32782\+ 32783- 32784- 32918- 32785\+'
}
paused() {
  run_after_edit
  sim_toolbar '32782\+ 32783- 32784- 32918- 32785\+'
  xdotool key ctrl+Up
  sim_toolbar '32782\+ 32783\+ 32784\+ 32918- 32785-'
}
stepped() {
  turn_every_component
  view_corner
  timeout "$deadline" xdotool windowfocus --sync "$main" key ctrl+Right
  wait_match '^output 状态: .*【LCD1】仿真模型成功加载'
  sim_toolbar '32782\+ 32783\+ 32784\+ 32918- 32785-'
}
# LCD1's body lies at (200, 210) of the view; it is pressed and dragged
# right and down, a step at a time until the design is marked, and the
# button stays down.
drag_step() {
  step=$((step + 10))
  xdotool mousemove $((vx + 200 + step)) $((vy + 210 + step))
  has_match '^toolbar 标准: .* 57603\+ '
}
dragging() {
  view_corner
  timeout "$deadline" xdotool windowfocus --sync "$main"
  xdotool mousemove $((vx + 200)) $((vy + 210)) mousedown 1
  step=0
  wait_until "the drag to mark the design" "report_lines_like 'toolbar 标准'" drag_step
}
# The text tool (T on the 绘图 toolbar of the first start's layout); a click
# on the empty top-left part of the page asks for the text, typed into the
# property window (文本 选项); the text follows the pointer, red, from its next move:
# the pointer is moved until the text shows.
text_at_pointer() {
  nudge=$((nudge == 70 ? 72 : 70))
  xdotool mousemove $((vx + nudge)) $((vy + nudge))
  import -window root -crop "200x80+$((vx + 50))+$((vy + 30))" +repage "$work/text.png"
  convert "$work/text.png" txt:"$work/text.txt"
  grep -qiE '#(FF|E[0-9A-F])[0-3][0-9A-F][0-3][0-9A-F] ' "$work/text.txt"
}
typing() {
  view_corner
  timeout "$deadline" xdotool windowfocus --sync "$main"
  xdotool mousemove 417 90 click 1
  wait_line 'sheet tool 137'
  xdotool mousemove $((vx + 60)) $((vy + 60)) click 1
  wait_line 'focus wxTextCtrl'
  wait_window '文本 选项'
  timeout "$deadline" xdotool windowfocus --sync "$window" type abc
  nudge=0
  wait_until "the typed text at the pointer" "echo no red text" text_at_pointer
}

end_by() {
  case $1 in
    sigterm) kill -TERM "$program_pid" ;;
    exit)
      timeout "$deadline" xdotool windowfocus --sync "$main" key alt+f
      wait_line 'menu shown 文件(&F)'
      xdotool key x
      ;;
    close) close_button "$main" ;;
  esac
}

# $1 the state, $2 the way to end, $3 the answer: y (是) or n (否).
end_from() {
  "$1"
  end_by "$2"
  wait_until "the question whether to save" shown_titles asks
  timeout "$deadline" xdotool windowfocus --sync "$question" key "alt+$3"
  wait_until "the program to end after one question" shown_titles ended
  xdotool mouseup 1
}

check_file() {
  local state=$1 answer=$2
  if [ "$answer" = n ]; then
    cmp -s "$example" "$design" || fail "$state: 否 changed the design file"
    return
  fi
  [ "$(preset_rows "$design")" = "$expected_rows" ] ||
    fail "$state: 是 saved $(preset_rows "$design" | grep -c .) of the 25 pre-set rows as they were"
  case $state in
    dragging) grep -q 'LCD1' <<< "$("$dsntool" dump "$design")" || fail "dragging: LCD1 is gone" ;;
    typing) grep -q '>abc<' "$design" || fail "typing: the typed text was not saved" ;;
    *) grep -qE "<SYMBOL [^>]*rotate='[1-7]'" "$design" || fail "$state: the turn was not saved" ;;
  esac
  if [ "$state" = dragging ]; then
    ! cmp -s "$example" "$design" || fail "dragging: the drag was not saved"
  fi
}

for state in running paused stepped dragging typing; do
  for way in sigterm exit close; do
    for answer in y n; do
      next_case || continue
      cp "$example" "$design"
      run_program --open "$design" end_from "$state" "$way" "$answer"
      check_file "$state" "$answer"
      echo "$state, $way, $answer: ok"
    done
  done
done

# What the report shows of the active design's state: its run (the 仿真
# toolbar), its mark (the 窗口 menu) and the sheet's tool.
state_lines() { grep -aE '^(toolbar 仿真:|  item 6528[0-9] |sheet tool )' "$report" || true; }
state_is() { [ "$(state_lines)" = "$1" ]; }
# 取消 at the question; then the state is the one of $1 again.
cancel_to() {
  wait_until "the question whether to save" shown_titles asks
  timeout "$deadline" xdotool windowfocus --sync "$question" key Escape
  wait_until "the question to go" shown_titles asks_not
  wait_until "the state of before the end request after 取消: $(tr '\n' '|' <<< "$1")" \
    "state_lines | tr '\n' '|'" state_is "$1"
}

# $1 the state, $2 the answer at the end: y (是) or n (否).
cancel_then_end() {
  "$1"
  local before way
  before=$(state_lines)
  for way in sigterm exit close; do
    end_by "$way"
    cancel_to "$before"
  done
  if [ "$1" = typing ]; then
    wait_until "the typed text at the pointer after 取消" "echo no red text" text_at_pointer
  fi
  end_by sigterm
  wait_until "the question whether to save" shown_titles asks
  timeout "$deadline" xdotool windowfocus --sync "$question" key "alt+$2"
  wait_until "the program to end after the last question" shown_titles ended
  xdotool mouseup 1
}
for case in running:n paused:y stepped:n dragging:y typing:y; do
  next_case || continue
  state=${case%:*}
  answer=${case#*:}
  cp "$example" "$design"
  run_program --open "$design" cancel_then_end "$state" "$answer"
  check_file "$state" "$answer"
  echo "$state, 取消 after SIGTERM, 退出 and the close button, then $answer: ok"
done

# hello.dsn unedited and running, led_drivers.dsn (opened before the run)
# edited: the end asks about led_drivers.dsn only, and 取消 leaves hello.dsn
# running, unmarked.
never_asked() {
  view_corner
  timeout "$deadline" xdotool windowfocus --sync "$main" key ctrl+o
  wait_window 打开
  xdotool type "$other"
  xdotool key Return
  wait_match '^view led_drivers\.dsn '
  turn_every_component led_drivers
  # hello.dsn is the first design of the 窗口 menu.
  xdotool key alt+w
  wait_line 'menu shown 窗口(&W)'
  xdotool key 1
  wait_match '^view hello\.dsn '
  timeout "$deadline" xdotool windowfocus --sync "$main" key ctrl+Return
  sim_toolbar '32782\+ 32783- 32784- 32918- 32785\+'
  local before way
  before=$(state_lines)
  grep -q 'hello\.dsn\*' <<< "$before" && fail "hello.dsn is marked by its run: $before"
  for way in sigterm exit close; do
    end_by "$way"
    cancel_to "$before"
  done
  end_by sigterm
  wait_until "the question whether to save" shown_titles asks
  timeout "$deadline" xdotool windowfocus --sync "$question" key alt+n
  wait_until "the program to end" shown_titles ended
}
other=$work/led_drivers.dsn
if next_case; then
  cp "$example" "$design"
  cp "$(dirname "$example")/led_drivers.dsn" "$other"
  run_program --open "$design" never_asked
  cmp -s "$example" "$design" || fail "hello.dsn, never asked about, changed"
  cmp -s "$(dirname "$example")/led_drivers.dsn" "$other" || fail "否 changed led_drivers.dsn"
  echo "a running design never asked about, 取消 by each way: ok"
fi

# The tab's × of the running design (hello.dsn*, its × 105 pixels right of
# the view's left edge and 14 above it): 否 closes the window, the run
# ended; 取消 leaves it running and marked (the program then ends by SIGTERM
# and 否).
tab_close() {
  run_after_edit
  sim_toolbar '32782\+ 32783- 32784- 32918- 32785\+'
  local before
  before=$(state_lines)
  xdotool mousemove $((vx + 105)) $((vy - 14)) click 1
  if [ "$1" = c ]; then
    cancel_to "$before"
    end_by sigterm
  fi
  wait_until "the question whether to save" shown_titles asks
  timeout "$deadline" xdotool windowfocus --sync "$question" key alt+n
  if [ "$1" = c ]; then
    wait_until "the program to end" shown_titles ended
    return
  fi
  wait_until "the design's window to close" "grep '^view ' $(printf %q "$report")" lacks_view
  wait_match '^toolbar 仿真: 32782- '
}
for answer in n c; do
  next_case || continue
  cp "$example" "$design"
  run_program --open "$design" tab_close "$answer"
  cmp -s "$example" "$design" || fail "the tab's × ($answer) with 否 changed the design file"
  echo "the tab's × while running, $answer: ok"
done
