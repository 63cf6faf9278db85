#!/usr/bin/env bash
# A SIGTERM (what a logout or a shutdown sends) ends the program from
# whatever is open, in the real program on the virtual display that
# xvfb-run gives it: each dialog, file chooser, print dialog, message box or
# menu is closed as cancelled, and the program ends with status 0 as
# 文件 › 退出 does, leaving the design's file as it was. Then, on an edited
# design, a SIGTERM while the question whether to save shows adds nothing
# to it.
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
  cp "$example" "$design"
  run_program --open "$design" end_with_open
  cmp -s "$example" "$design" || fail "the file changed with ${row%%|*} open"
  echo "SIGTERM with ${row%%|*} open: ok"
done

answer() {
  timeout "$deadline" xdotool windowfocus --sync "$question" key "$1"
  wait_until "the question to go" shown_titles asks_not
}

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
cp "$example" "$design"
run_program --open "$design" message_box
cmp -s "$example" "$design" || fail "否 changed the design file"
echo "SIGTERM with the question of 文件 › 关闭 open: ok"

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
cp "$example" "$design"
run_program --open "$design" twice
cmp -s "$example" "$design" || fail "否 changed the design file"
echo "SIGTERM twice, 取消, SIGTERM, 否: ok"

twice_yes() {
  turn_every_component
  kill -TERM "$program_pid"
  wait_until "the question whether to save" shown_titles asks
  kill -TERM "$program_pid"
  answer alt+y
  wait_until "the program to end" shown_titles ended
}
cp "$example" "$design"
run_program --open "$design" twice_yes
cmp -s "$example" "$design" && fail "是 left the design file as it was"
echo "SIGTERM twice, 是: ok"
