#!/usr/bin/env bash
# A SIGTERM (what a logout or a shutdown sends) ends the program from
# whatever is open or opening, in the real program on the virtual display
# that xvfb-run gives it: each dialog, file chooser, print dialog, message
# box or menu is closed as cancelled, and the program ends with status 0 as
# 文件 › 退出 does, leaving the design's file as it was. The message boxes:
# the notice of 帮助 › 仿真模型开发手册 when the guide's opener fails, the
# error box of 文件 › 打开 on a damaged design and that of a save that failed
# during the quit, each with an edited design beside it, whose question
# then comes; each box is met shown and while it is being opened (the
# request sent as the step that opens it is under way: nothing waits for a
# moment). The main window's close button pressed as the damaged design is
# being opened shows the error box first, then the question, never one
# over the other. A request sent while a dialog is being opened (Ctrl+O,
# 文件 › 另存为, Ctrl+P, 选项 › 页面..., the keys and the signal sent with no
# pause) and a dialog asked for by keys typed without a pause after
# 文件 › 退出 end the program too, with no critical warning of the toolkit
# (a save chooser dropped unshown had its name's completion end on what it
# had freed). Then, on an edited design, a SIGTERM while the question
# whether to save shows adds nothing to it.
#
#   end_request_gui_test.sh <kestrolin program> <examples/hello.dsn>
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

# The sheet's empty top-left corner, in screen points: x y.
sheet_corner() {
  local x y
  read -r _ _ x y _ _ <<< "$(grep '^view ' "$report")"
  echo $((x + 8)) $((y + 8))
}

# Keys that open each window, and the title it shows (a menu: the report's
# line). Typed into the focused view of hello.dsn, unedited.
#   title        | keys, in groups typed one after the other
rows=(
  "页面设置|alt+o Return"
  "设计环境|alt+o Down Return"
  "颜色设置|alt+o Down Down Return"
  "仿真参数|alt+o Down Down Down Return"
  "远程模块|alt+o Up Return"
  "引脚分配|alt+s Up Return"
  "打开|ctrl+o"
  "Save|alt+f a"
  "打印设置|alt+f r"
  "Print|ctrl+p"
  "menu shown 文件(&F)|alt+f"
  "context menu|right-click"
)

focus_view() {
  main=$(main_window)
  timeout "$deadline" xdotool windowfocus --sync "$main"
  # shellcheck disable=SC2046
  xdotool mousemove $(sheet_corner) click 1
  wait_line 'focus view'
}

# A menu shown over the view: a window of the program titled as its class,
# larger than the toolkit's hidden helper window.
shows_popup() {
  local id WIDTH=0
  for id in $(xdotool search --onlyvisible --pid "$program_pid" --name '^kestrolin$' 2>/dev/null); do
    eval "$(xdotool getwindowgeometry --shell "$id")"
    [ "$WIDTH" -gt 20 ] && return 0
  done
  return 1
}

end_with_open() {
  wait_match '^view hello\.dsn '
  focus_view
  local title=${row%%|*} keys=${row#*|} group
  IFS='|' read -r -a groups <<< "$keys"
  if [ "${groups[0]}" = right-click ]; then
    # The page's empty top-left part.
    xdotool mousemove_relative 100 60 click 3
    wait_until "the context menu" shown_titles shows_popup
  else
    # shellcheck disable=SC2086
    xdotool key ${groups[0]}
    case $title in
      "menu shown "*) wait_line "$title" ;;
      *) wait_window "$title" ;;
    esac
    for group in "${groups[@]:1}"; do
      # shellcheck disable=SC2086
      timeout "$deadline" xdotool windowfocus --sync "$window" key ${group}
    done
  fi
  kill -TERM "$program_pid"
  wait_until "the program to end" shown_titles ended
}

for row in "${rows[@]}"; do
  next_case || continue
  cp "$example" "$design"
  run_program --open "$design" end_with_open
  cmp -s "$example" "$design" || fail "the file changed with ${row%%|*} open"
  echo "SIGTERM with ${row%%|*} open: ok"
done

answer() {
  timeout "$deadline" xdotool windowfocus --sync "$question" key "$1"
  wait_until "the question to go" shown_titles asks_not
}

# A dialog being opened: its keys typed with no pause, and at once either
# the signal or, typed first, 文件 › 退出 (x in the 文件 menu).
for row in "打开|ctrl+o" "Save|alt+f a" "Print|ctrl+p" "页面设置|alt+o Return"; do
  for how in signal quit; do
    next_case || continue
    open_and_end() {
      wait_match '^view hello\.dsn '
      focus_view
      local keys=${row#*|}
      if [ "$how" = quit ]; then
        # shellcheck disable=SC2086
        xdotool key --delay 1 alt+f x $keys
      else
        # shellcheck disable=SC2086
        xdotool key --delay 1 $keys
        kill -TERM "$program_pid"
      fi
      wait_until "the program to end" shown_titles ended
    }
    cp "$example" "$design"
    run_program --open "$design" open_and_end
    cmp -s "$example" "$design" || fail "the file changed with ${row%%|*} being opened"
    echo "${row%%|*} being opened, $how: ok"
  done
done

# The quit's question of the edited hello.dsn, after the box titled $1 that
# the request closed: 否 ends the program.
no_to_the_question() {
  wait_no_window "$1"
  wait_until "the question whether to save" shown_titles asks
  shows_window "$1" && fail "the box '$1' shows over the question"
  answer alt+n
  wait_until "the program to end" shown_titles ended
}
# The signal once the step $1 has opened the box titled $2 (shown), or as
# soon as the step is under way (opening).
signal_when() {
  [ "$when" = shown ] && wait_window "$1"
  kill -TERM "$program_pid"
}

# The notice of 帮助 › 仿真模型开发手册 when the opener of the guide ends
# with a failure: it shows once the opener has ended, from the handling of
# that end.
mkdir -p "$work/bin"
printf '#!/bin/sh\nexit 3\n' > "$work/bin/xdg-open"
chmod +x "$work/bin/xdg-open"
for when in shown opening; do
  next_case || continue
  notice() {
    turn_every_component
    xdotool key alt+h
    wait_line 'menu shown 帮助(&H)'
    xdotool key Return
    signal_when 提示
    no_to_the_question 提示
  }
  cp "$example" "$design"
  PATH=$work/bin:$PATH run_program --open "$design" notice
  cmp -s "$example" "$design" || fail "否 changed the design file"
  echo "SIGTERM with the notice of a help document that did not open $when: ok"
done

# The error box of 文件 › 打开 on a design cut short.
head -c 20000 "$example" > "$work/damaged.dsn"
for when in shown opening; do
  next_case || continue
  damaged() {
    turn_every_component
    xdotool key ctrl+o
    wait_window 打开
    xdotool type "$work/damaged.dsn"
    xdotool key Return
    wait_no_window 打开
    signal_when 'Kestrolin 错误'
    no_to_the_question 'Kestrolin 错误'
  }
  cp "$example" "$design"
  run_program --open "$design" damaged
  cmp -s "$example" "$design" || fail "否 changed the design file"
  echo "SIGTERM with the error box of opening a damaged design $when: ok"
done

# The same box when the main window's close button is pressed as the
# damaged design is being opened: it is opened again from the 文件 menu's
# list of recent files (once whole, it was opened and closed), the key of
# its line and the close reaching the program at once. The box is told
# first, alone, and the question whether to save hello.dsn comes once it
# is answered, alone; 否 ends the program.
closed_as_damaged_opens() {
  turn_every_component
  xdotool key ctrl+o
  wait_window 打开
  xdotool type "$work/damaged.dsn"
  xdotool key Return
  wait_match '^view damaged\.dsn '
  xdotool key alt+f
  wait_line 'menu shown 文件(&F)'
  xdotool key c
  wait_match '^view hello\.dsn '
  head -c 20000 "$example" > "$work/damaged.dsn"
  timeout "$deadline" xdotool windowfocus --sync "$main" key alt+f
  wait_line 'menu shown 文件(&F)'
  wait_match '^  item 57616 enabled &1 .*damaged\.dsn$'
  close_button "$main" 1
  wait_window 'Kestrolin 错误'
  asks && fail "the question whether to save shows beside the error box"
  timeout "$deadline" xdotool windowfocus --sync "$window" key Return
  wait_no_window 'Kestrolin 错误'
  wait_until "the question whether to save" shown_titles asks
  shows_window 'Kestrolin 错误' && fail "the error box shows over the question"
  answer alt+n
  wait_until "the program to end" shown_titles ended
}
if next_case; then
  cp "$example" "$design"
  cp "$example" "$work/damaged.dsn"
  run_program --open "$design" closed_as_damaged_opens
  cmp -s "$example" "$design" || fail "否 changed the design file"
  echo "the close button as a damaged design is being opened: ok"
fi

# The error box of a save that failed during the quit: the design's folder
# is gone. The request comes back to the questions.
for when in shown opening; do
  next_case || continue
  save_fails() {
    turn_every_component
    rm -r "$work/gone"
    kill -TERM "$program_pid"
    wait_until "the question whether to save" shown_titles asks
    answer alt+y
    signal_when 'Kestrolin 错误'
    no_to_the_question 'Kestrolin 错误'
  }
  mkdir -p "$work/gone"
  cp "$example" "$work/gone/hello.dsn"
  run_program --open "$work/gone/hello.dsn" save_fails
  echo "SIGTERM with the error box of a save that failed $when: ok"
done

# An edited design, 文件 › 关闭: its question is a message box; a SIGTERM
# closes it as 取消 and asks once, as the end does.
message_box() {
  turn_every_component
  xdotool key alt+f
  wait_line 'menu shown 文件(&F)'
  xdotool key c
  wait_until "the question whether to save" shown_titles asks
  local closing=$question
  kill -TERM "$program_pid"
  wait_until "the question of the end" shown_titles eval '[ "$(shown_question)" != "$closing" ] && asks'
  answer alt+n
  wait_until "the program to end" shown_titles ended
}
if next_case; then
  cp "$example" "$design"
  run_program --open "$design" message_box
  cmp -s "$example" "$design" || fail "否 changed the design file"
  echo "SIGTERM with the question of 文件 › 关闭 open: ok"
fi

# Two SIGTERMs while the design is edited: the second adds no question to
# the one the first shows, and none outlives 取消. A request taken only
# after 取消 asks again, once; 否 then ends the program. 是 saves the design
# and ends it.
question_gone() { [ "$(shown_question)" != "$1" ]; }
# How many questions whether to save show.
questions() {
  local id count=0
  for id in $(xdotool search --onlyvisible --pid "$program_pid" --name '^Kestrolin$' 2>/dev/null); do
    [ "$id" != "$main" ] || continue
    xprop -id "$id" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q '_NET_WM_WINDOW_TYPE_DIALOG' && count=$((count + 1))
  done
  echo "$count"
}
twice() {
  turn_every_component
  kill -TERM "$program_pid"
  wait_until "the question whether to save" shown_titles asks
  local first=$question
  kill -TERM "$program_pid"
  timeout "$deadline" xdotool windowfocus --sync "$question" key Escape
  wait_until "the question to go" shown_titles question_gone "$first"
  if asks_not; then
    wait_match '^toolbar 标准: .* 57603\+ '
    kill -TERM "$program_pid"
  fi
  wait_until "the question whether to save" shown_titles asks
  [ "$(questions)" -eq 1 ] || fail "more than one question shows: $(shown_titles)"
  answer alt+n
  wait_until "the program to end" shown_titles ended
}
if next_case; then
  cp "$example" "$design"
  run_program --open "$design" twice
  cmp -s "$example" "$design" || fail "否 changed the design file"
  echo "SIGTERM twice, 取消, SIGTERM, 否: ok"
fi

twice_yes() {
  turn_every_component
  kill -TERM "$program_pid"
  wait_until "the question whether to save" shown_titles asks
  kill -TERM "$program_pid"
  answer alt+y
  wait_until "the program to end" shown_titles ended
}
if next_case; then
  cp "$example" "$design"
  run_program --open "$design" twice_yes
  cmp -s "$example" "$design" && fail "是 left the design file as it was"
  echo "SIGTERM twice, 是: ok"
fi
