#!/usr/bin/env bash
# The main window as a newcomer meets it, in the real program on a virtual
# display of 1600 x 1000 pixels (xvfb-run gives it). A first start lays the
# panes out so that each table pane has room for 8 rows of its table and
# the output pane for 6 lines. A mistyped KESTROLIN_REMOTE_MODULE is said on
# the 状态 page. The new design of the first start, saved under a name typed
# with its extension (the save dialog selects the proposed name up to its
# extension), keeps that name, with one extension, on disk, in its tab and
# in the Window menu; a name typed without the extension gets it; a name
# that becomes one of a design that exists only once the extension is
# mended asks before it replaces that design. A bus master's panel of
# Chinese lines 2 mm apart shows each line apart from the next.
#
#   main_window_gui_test.sh <kestrolin program> <examples/more_bus_masters.dsn>
set -euo pipefail
program=$1
bus_masters=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export KESTROLIN_CONFIG_HOME=$work/config
# The save dialog starts in the program's working folder.
cd "$work"

# shellcheck source=gui_program.sh
source "$(dirname "$0")/gui_program.sh"

focus_main_window() { timeout "$deadline" xdotool windowfocus --sync "$(main_window)"; }

rows_of() { sed -n "s/^rows $1 //p" "$report"; }
has_rows() { local rows; rows=$(rows_of "$1"); [ -n "$rows" ] && [ "$rows" -ge "$2" ]; }
wait_rows() {
  wait_until "room for $2 rows in pane $1" "grep '^rows ' $(printf %q "$report")" has_rows "$1" "$2"
}

# Opens the save dialog of the active design with KEYS (ctrl+s: Save, which
# asks a new design for its name; file: 文件 > 另存为...), selects the whole
# name proposed when SELECT is "all" (else the dialog selects it up to its
# extension), types NAME and presses Return.
save_typing() {
  local keys=$1 select=$2 name=$3
  focus_main_window
  if [ "$keys" = file ]; then
    xdotool key alt+f
    wait_line 'menu shown 文件(&F)'
    xdotool key a
  else
    xdotool key "$keys"
  fi
  wait_window Save
  timeout "$deadline" xdotool windowfocus --sync "$window"
  [ "$select" != all ] || xdotool key ctrl+a
  xdotool type --delay 50 "$name"
  xdotool key Return
}

newcomer() {
  local report=$1
  # The default layout.
  local pane
  for pane in 146 148 163; do wait_rows "$pane" 8; done
  wait_rows 149 6
  # The module's choice that was not understood.
  wait_match '^output 状态: .*KESTROLIN_REMOTE_MODULE.*没有名为“fak”的模块'

  # Save of the untitled design under a name typed with its extension: the
  # name as typed, the extension once.
  wait_match '^view 未命名1 '
  save_typing ctrl+s name x.dsn
  wait_file "$work/x.dsn" '<KestrolinSheets'
  wait_match '^view x\.dsn '
  wait_match '^  item [0-9]+ enabled checked &1 x\.dsn$'
  [ ! -e "$work/x.dsn.dsn" ] || fail "saved as x.dsn.dsn"

  # Save As under a name without the extension: it is added.
  save_typing file all y
  wait_file "$work/y.dsn" '<KestrolinSheets'
  wait_match '^view y\.dsn '
  [ ! -e "$work/y" ] || fail "saved as y"

  # Save As under the name of the first design, typed with its extension:
  # asked first, as the dialog asked about the name with two; 否 keeps it.
  touch -d '2000-01-01' "$work/x.dsn"
  save_typing file name x.dsn
  wait_window 提示
  timeout "$deadline" xdotool windowfocus --sync "$window" key Escape
  wait_no_window 提示
  [ "$(stat -c %Y "$work/x.dsn")" -lt 1000000000 ] || fail "x.dsn replaced without asking"
  [ ! -e "$work/x.dsn.dsn" ] || fail "saved as x.dsn.dsn"
  wait_match '^view y\.dsn '
}
KESTROLIN_REMOTE_MODULE=fak run_program newcomer

# The number of separate runs of pixel rows with green text inside the
# panel of the example's 6800 master U1 (Language Chinese), which the view
# shows at zoom 1 from the page's top-left corner: the panel's dark inside
# is 440 x 230 pixels from (40, 40).
panel_lines() {
  local x y
  read -r _ _ x y _ _ <<< "$(grep '^view ' "$report")"
  import -window root -crop "440x230+$((x + 40))+$((y + 40))" +repage "$work/panel.png"
  convert "$work/panel.png" -channel G -separate +channel -threshold 50% -scale '1x230!' \
    -compress none pgm:- | tail -n +4 | tr -s ' ' '\n' |
    awk 'NF { lit = $1 > 0; runs += lit && !was; was = lit } END { print runs + 0 }'
}
shows_panel_lines() { [ "$(panel_lines)" = "$1" ]; }

# Once its ten pre-set rows are played, U1's panel shows ten lines, none
# touching the next.
bus_master_panel() {
  local report=$1
  wait_match '^view more_bus_masters\.dsn '
  timeout "$deadline" xdotool windowfocus --sync "$(main_window)" key ctrl+Return
  wait_until "ten separate lines on the panel of U1" panel_lines shows_panel_lines 10
  xdotool key ctrl+Left
  wait_match '^output 状态: .*仿真模型成功卸载'
}
run_program --open "$bus_masters" bus_master_panel
