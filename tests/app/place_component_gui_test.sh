#!/usr/bin/env bash
# A new user's way from the bundled library to a running component, in the
# real program on the virtual display that xvfb-run gives it. On a fresh
# settings folder the finder lists the bundled components; the user shows
# the finder (库 > 添加元件...), types part of a name, takes the first result
# (Enter in the result list, as a double click), clicks on the sheet, and
# saves; the library manager opens from the library menu. The saved design holds the placed lamp with its model; opened
# again, it runs, and its model loads.
#
#   place_component_gui_test.sh <kestrolin program> <empty design fixture>
set -euo pipefail
program=$1
fixture=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export KESTROLIN_CONFIG_HOME=$work/config
design=$work/placed.dsn
cp "$fixture" "$design"

# shellcheck source=gui_program.sh
source "$(dirname "$0")/gui_program.sh"

main_window() { xdotool search --onlyvisible --pid "$program_pid" | head -1; }
focus_main_window() { timeout "$deadline" xdotool windowfocus --sync "$(main_window)"; }

place_lamp() {
  local report=$1
  grep -qxF 'finder line [LAMP] Lamp' "$report" || fail "the finder does not list the lamp"
  grep -qxF 'finder line [LCD1602] 16x2 character LCD (HD44780)' "$report" ||
    fail "the finder does not list the character LCD"
  # The library dialogs are offered while nothing is selected, the ones
  # that store the selection not.
  local item
  for item in '32787 enabled 库管理...' '32915 enabled 库元件管理...' '32853 disabled 创建元件...' \
              '32916 disabled 创建图形...'; do
    grep -qF "  item $item" "$report" || fail "menu item not as expected: $item"
  done
  local view
  view=$(grep '^view ' "$report") || fail "no design window"
  read -r _ _ x y width height <<< "$view"
  local objects
  objects=$(grep '^sheet objects ' "$report") || fail "no object count"
  focus_main_window
  # 库 > 添加元件... shows the finder, whose search box takes the keys.
  xdotool key alt+l
  wait_line 'menu shown 库(&L)'
  xdotool key Return
  wait_line 'focus finder search'
  xdotool type --delay 100 lam
  wait_line 'finder search lam'
  # The check box, then the result list, whose first line is chosen: the
  # placing starts at once, and the click that follows puts the lamp down.
  xdotool key Tab Tab
  wait_line 'focus finder list'
  xdotool key Return
  xdotool mousemove $((x + width / 2)) $((y + height / 2))
  xdotool mousemove $((x + width / 2 + 4)) $((y + height / 2 + 4))
  xdotool click 1
  wait_no_line "$objects"
  xdotool key Escape
  xdotool key ctrl+s
  wait_file "$design" "name='SimFile' value='LAMP.dll'"
  # 库 > 库管理... opens the library manager in a window of its own;
  # Escape closes it.
  xdotool key alt+l
  wait_line 'menu shown 库(&L)'
  xdotool key Down Return
  wait_window 库管理
  timeout "$deadline" xdotool windowfocus --sync "$window" key Escape
  wait_no_window 库管理
}
run_program --open "$design" place_lamp
grep -q "<SYMBOL id=" "$design" || fail "no placed component in the saved design"

run_lamp() {
  focus_main_window
  xdotool key ctrl+Return
  wait_match '^output 状态: .*仿真模型成功加载\(.*/model/LAMP\.so\)'
  xdotool key ctrl+Left
  wait_match '^output 状态: .*仿真模型成功卸载'
}
run_program --open "$design" run_lamp
echo "placing a bundled component: ok"
