#!/usr/bin/env bash
# Starts the real program on the virtual display that xvfb-run gives it:
# a first start against an empty settings folder writes the defaults and
# opens a new design window with the design menu and the panes, a
# screenshot is taken, the program ends cleanly when asked to; a second
# start reads the settings it finds instead of writing them again. A design
# named on the command line opens in a design window whose painted sheet
# matches the golden picture. Starting the example's simulation from its
# key loads the models (output pane) and shows the LCD's text on the sheet;
# stopping it unloads them. The first item of the 帮助 menu, chosen from the
# keyboard, hands the model guide of the doc folder beside the program to the
# desktop's opener. A design that cannot be opened is reported and ends the
# program before its window shows.
#
#   kestrolin_gui_test.sh <kestrolin program> <folder for the screenshots>
#                         <design fixture> <golden PNG of its view>
#                         <example design> <golden PNG of its view while running>
#
# With KESTROLIN_UPDATE_GOLDENS=1 the golden is rewritten from the
# screenshot.
set -euo pipefail
program=$1
out=$2
design=$3
golden=$4
example=$5
example_golden=$6
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export KESTROLIN_CONFIG_HOME=$work/config
# A GTK warning of a misused widget ends the program, and so fails the test.
export G_DEBUG=fatal-criticals
settings=$KESTROLIN_CONFIG_HOME/settings.reg

# shellcheck source=gui_program.sh
source "$(dirname "$0")/gui_program.sh"

expect_line() { grep -qxF -- "$2" "$1" || fail "missing line: $2"; }

check_first_window() {
  local report=$1
  # A new design window: its menu bar replaces the main one.
  [ "$(grep '^menu ' "$report" | tr '\n' ' ')" = \
    'menu 文件(&F) menu 编辑(&E) menu 视图(&V) menu 库(&L) menu 仿真(&S) menu 选项(&O) menu 窗口(&W) menu 帮助(&H) ' ] ||
    fail "top-level menus: $(grep '^menu ' "$report" | tr '\n' ' ')"
  expect_line "$report" '  item 57601 enabled 打开(&O)...\tCtrl+O'
  expect_line "$report" '  item 57603 enabled 保存(&S)\tCtrl+S'
  expect_line "$report" '  item 32876 enabled 放大\tCtrl+Q'
  expect_line "$report" '  item 32877 enabled 缩小\tCtrl+W'
  expect_line "$report" '  item 32782 disabled 停止'
  expect_line "$report" '  item 32783 enabled 开始'
  expect_line "$report" '  item 32918 disabled 多步'
  expect_line "$report" '  item 57616 disabled 最近的文件'
  expect_line "$report" '  item 57665 enabled 退出(&X)'
  expect_line "$report" '  item 57664 enabled 关于 Kestrolin(&A)...'
  expect_line "$report" '    item 210 enabled checked Visual Studio 2008(&8)'
  expect_line "$report" 'toolbar 仿真: 32782- 32783+ 32784+ 32918- 32785-'
  expect_line "$report" 'status 6 毫米'
  expect_line "$report" 'pane 149 shown bottom 输出'
  # The design window's first update reset the output lists.
  expect_line "$report" 'output 状态: 用户操作状态'
  expect_line "$report" 'output 运行: 交互状态'
  import -window root "$out/kestrolin_main_window.png"
  # The window shows something: more than a handful of colours.
  local colours
  colours=$(convert "$out/kestrolin_main_window.png" -format %k info:)
  [ "$colours" -gt 20 ] || fail "the screenshot has only $colours colours"
}

# First start: the defaults are written.
run_program check_first_window
grep -qF '"PageSize"="1485,1050"' "$settings" || fail "PageSize not written"
grep -qF '"Maximize"=dword:00000000' "$settings" || fail "Maximize not written"
grep -qF '"ApplicationLook"=dword:000000d2' "$settings" || fail "ApplicationLook not written"
library_folder=$(dirname "$program")/library
if ! compgen -G "$library_folder/*.lib" > /dev/null; then
  ! grep -qF '"Libraries"' "$settings" || fail "Libraries written without libraries"
fi

# Second start: the settings found are read, not replaced.
sed -i 's/"PageSize"="1485,1050"/"PageSize"="10,20"/' "$settings"
run_program true
grep -qF '"PageSize"="10,20"' "$settings" || fail "the second start rewrote PageSize"

# A design named on the command line opens and its sheet is painted: the
# top-left corner of the view (the page of 400 x 300 units at zoom 1, the
# off-page strips of 40 and 30 units before it) matches the golden.
# Screenshots the top-left 480 x 360 pixels of the design window's view
# named in the report into $1 and compares them with the golden $2.
# view_matches SHOT GOLDEN REPORT: screenshots the top-left 480 x 360
# pixels of the design window's view named in the report into SHOT and
# compares them with GOLDEN; at most 0.5 % of the 172800 pixels may differ.
# The difference found is in last_difference.
view_matches() {
  local shot=$1 golden_png=$2 report=$3
  local view
  view=$(grep '^view ' "$report") || fail "no design window"
  read -r _ _ x y width height <<< "$view"
  [ "$width" -ge 480 ] && [ "$height" -ge 360 ] || fail "view of only $width x $height"
  import -window root -crop "480x360+$x+$y" +repage "$shot"
  if [ "${KESTROLIN_UPDATE_GOLDENS:-0}" = 1 ]; then
    cp "$shot" "$golden_png"
  fi
  last_difference=$(compare -metric AE -fuzz 20% "$shot" "$golden_png" "${shot%.png}_diff.png" 2>&1 ||
    true)
  [ "${last_difference%% *}" -le 864 ]
}

compare_view() {
  view_matches "$@" || fail "$1 differs from the golden in $last_difference pixels"
}

check_design_window() {
  local report=$1
  [ "$(grep '^view ' "$report" | cut -d' ' -f2)" = "$(basename "$design")" ] ||
    fail "no design window of $(basename "$design")"
  compare_view "$out/kestrolin_view.png" "$golden" "$report"
}
run_program --open "$design" check_design_window

# The example runs from the simulation key (Ctrl+Enter) and stops with
# Ctrl+Left; the report written as the window closes shows the lines.
run_example() {
  local report=$1
  local window
  window=$(xdotool search --onlyvisible --pid "$program_pid" | head -1)
  timeout "$deadline" xdotool windowfocus --sync "$window" key ctrl+Return
  wait_match '^output 状态: .*仿真模型成功加载\(.*/model/Hd44780Panel\.so\)'
  # The LCD shows its text once the model has drawn it: the view matches
  # the golden then.
  local shot=$out/kestrolin_example_running.png
  wait_until "the running example's view to match $example_golden" \
    "echo \$last_difference" view_matches "$shot" "$example_golden" "$report"
  xdotool key ctrl+Left
  wait_match '^output 状态: .*仿真模型成功卸载'
}
run_program --open "$example" run_example
report=$work/report.txt
grep -q '^output 状态: .*仿真模型成功加载(.*/model/Hd44780Panel.so)' "$report" ||
  fail "no model load line: $(grep '^output 状态' "$report")"
grep -q '^output 状态: .*仿真模型成功卸载' "$report" ||
  fail "no model unload line: $(grep '^output 状态' "$report")"

# The help command opens its document through xdg-open, here a stand-in on
# PATH that records its arguments.
mkdir "$work/bin"
opened=$work/opened.txt
printf '#!/bin/sh\nprintf "%%s\\n" "$@" >> "%s"\n' "$opened" > "$work/bin/xdg-open"
chmod +x "$work/bin/xdg-open"
open_model_guide() {
  local window
  window=$(xdotool search --onlyvisible --pid "$program_pid" | head -1)
  timeout "$deadline" xdotool windowfocus --sync "$window" key alt+h
  wait_line 'menu shown 帮助(&H)'
  xdotool key Return
  wait_until "the help command to open a document" "echo nothing opened" test -s "$opened"
}
PATH=$work/bin:$PATH
run_program open_model_guide
PATH=${PATH#"$work/bin:"}
guide=$(cd "$(dirname "$program")" && pwd -P)/doc/sim_model_guide.pdf
[ "$(cat "$opened" 2>/dev/null)" = "$guide" ] ||
  fail "the help command opened '$(cat "$opened" 2>/dev/null)' instead of $guide"
[ -f "$guide" ] || fail "$guide does not exist"

# A design that cannot be opened is reported in the error box; once it is
# acknowledged the start-up ends without the main window.
KESTROLIN_TEST_REPORT=$work/none.txt "$program" "$work/missing.dsn" &
pid=$!
# The box is titled "Kestrolin 错误", a name that xdotool cannot read in the
# C locale; it is the program's only window that shows.
box=$(timeout "$deadline" xdotool search --sync --onlyvisible --class Kestrolin | head -1) ||
  fail "no error box for a missing design"
timeout "$deadline" xdotool windowfocus --sync "$box" key Return
status=0
wait "$pid" || status=$?
[ "$status" -ne 0 ] || fail "start-up on a missing design succeeded"
[ ! -f "$work/none.txt" ] || fail "the window showed for a missing design"
echo "kestrolin GUI start and settings: ok"
