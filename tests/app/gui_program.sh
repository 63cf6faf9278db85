# What the GUI test scripts share, sourced by them after setting `program`
# (the kestrolin program) and `work` (a folder of their own).
#
# Every step waits for the state it needs, up to `deadline` seconds (60),
# and fails with what it saw when that passes; nothing is decided by how
# long a step took.
#
#   fail MESSAGE             ends the test with MESSAGE.
#   run_program [--open FILE] STEPS
#                            starts the program (on FILE), waits for its
#                            report to appear, runs STEPS with the report's
#                            path while the window shows, then asks the
#                            program to end (unless STEPS ended it) and checks
#                            that it ended cleanly.
#                            The process id is in program_pid, the report's
#                            path in report; the report follows what the
#                            window shows (app/ready_report.h, app/ui_report.h)
#                            and stays as the window left it.
#   wait_line LINE           waits until the report holds LINE, whole.
#   wait_match REGEX         waits until a line of the report matches REGEX.
#   wait_no_line LINE        waits until the report no longer holds LINE.
#   wait_window TITLE        waits until the program shows a window titled
#                            TITLE; its id is then in `window`.
#   wait_no_window TITLE     waits until no window titled TITLE shows.
#   wait_file FILE REGEX     waits until FILE holds a line matching REGEX.
#   wait_until WHAT SHOW CMD...
#                            the general form: runs CMD until it succeeds;
#                            when the deadline passes, fails saying it waited
#                            for WHAT and what the command SHOW prints.
#   main_window              the id of the program's main window.
#   asks / asks_not          whether the question whether to save shows (its
#                            id is then in `question`); `main` must hold the
#                            main window's id.
#   close_button WINDOW [KEY]
#                            the window manager's request to close WINDOW, as
#                            its title bar's close button sends it; with KEY
#                            (a key's name, as xdotool names it), the key is
#                            pressed and released first, and both reach the
#                            program at once.
#   next_case                whether this run takes the script's next case: a
#                            script run in shards (GUI_TEST_SHARD=i/n, as
#                            tests/app/CMakeLists.txt registers the longer
#                            ones, each shard beside the others) takes every
#                            n-th of its cases from the i-th; unsharded, all.
#                            A case begins `next_case || continue` in a loop,
#                            or stands in `if next_case; then ... fi`.
#   turn_every_component [NAME]
#                            on hello.dsn (NAME.dsn) just opened: a click on
#                            the empty corner of the sheet, Ctrl+A and
#                            Ctrl+R; waits until the design is marked. Sets
#                            `main`.

deadline=60

fail() { echo "FAIL: $*" >&2; exit 1; }

wait_until() {
  local what=$1 seen=$2
  shift 2
  local end=$((SECONDS + deadline))
  until "$@"; do
    [ "$SECONDS" -lt "$end" ] || fail "waited $deadline s for $what; saw: $(eval "$seen" 2>&1)"
    sleep 0.1 # paces the polling only: the condition above decides, within the deadline
  done
}

# The report's lines that begin as $1 does (its first word), to say what
# was there instead.
report_lines_like() { grep -F -- "${1%% *} " "$report" 2>/dev/null | head -20 || true; }
has_line() { grep -qxF -- "$1" "$report" 2>/dev/null; }
lacks_line() { ! has_line "$1"; }
has_match() { grep -qE -- "$1" "$report" 2>/dev/null; }
# The id of the program's shown window titled $1, if there is one.
shown_window() {
  local id
  for id in $(xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null); do
    [ "$(xdotool getwindowname "$id" 2>/dev/null)" = "$1" ] && { echo "$id"; return; }
  done
}
shows_window() { window=$(shown_window "$1") && [ -n "$window" ]; }
lacks_window() { [ -z "$(shown_window "$1")" ]; }
shown_titles() {
  local id
  for id in $(xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null); do
    printf "'%s' " "$(xdotool getwindowname "$id")"
  done
}
program_started() {
  kill -0 "$program_pid" 2>/dev/null || fail "the program ended before its window showed"
  [ -f "$report" ]
}

wait_line() { wait_until "the report line '$1'" "report_lines_like $(printf %q "$1")" has_line "$1"; }
wait_match() {
  wait_until "a report line matching '$1'" "report_lines_like $(printf %q "${1#^}")" has_match "$1"
}
wait_no_line() { wait_until "the report line '$1' to go" "echo $(printf %q "$1")" lacks_line "$1"; }
wait_window() { wait_until "a window titled '$1'" shown_titles shows_window "$1"; }
wait_no_window() { wait_until "the window titled '$1' to go" shown_titles lacks_window "$1"; }
wait_file() {
  wait_until "a line matching '$2' in $1" "head -c 2000 $(printf %q "$1")" grep -qE -- "$2" "$1"
}

run_program() {
  report=$work/report.txt
  local arguments=()
  if [ "$1" = --open ]; then
    arguments=("$2")
    shift 2
  fi
  rm -f "$report"
  KESTROLIN_TEST_REPORT=$report "$program" "${arguments[@]}" &
  program_pid=$!
  wait_until "the program's window" "echo no report" program_started
  "$@" "$report"
  # The steps may have ended the program already.
  kill -TERM "$program_pid" 2>/dev/null || true
  local status=0
  wait "$program_pid" || status=$?
  [ "$status" -eq 0 ] || fail "the program ended with status $status"
}

cases_seen=0
next_case() {
  cases_seen=$((cases_seen + 1))
  [ -n "${GUI_TEST_SHARD:-}" ] || return 0
  local shard=${GUI_TEST_SHARD%/*} shards=${GUI_TEST_SHARD#*/}
  [ $(((cases_seen - 1) % shards)) -eq $((shard - 1)) ]
}

# Whether the program has ended; whether no design window shows.
ended() { ! kill -0 "$program_pid" 2>/dev/null; }
lacks_view() { ! has_match '^view '; }

main_window() { xdotool search --onlyvisible --pid "$program_pid" --name '^Kestrolin' | head -1; }
# The question whether to save: a dialog window titled as the program. A
# pane being shown can carry the program's title for a moment too, but it is
# not a dialog.
shown_question() {
  local id
  for id in $(xdotool search --onlyvisible --pid "$program_pid" --name '^Kestrolin$' 2>/dev/null); do
    [ "$id" != "$main" ] || continue
    # The search's pattern meets the other boxes too ("Kestrolin 错误", 提示).
    [ "$(xdotool getwindowname "$id" 2>/dev/null)" = Kestrolin ] || continue
    xprop -id "$id" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q '_NET_WM_WINDOW_TYPE_DIALOG' &&
      { echo "$id"; return; }
  done
}
asks() { question=$(shown_question) && [ -n "$question" ]; }
asks_not() { [ -z "$(shown_question)" ]; }

close_button() {
  python3 - "$@" <<'EOF'
import ctypes, sys
x = ctypes.cdll.LoadLibrary("libX11.so.6")
xtest = ctypes.cdll.LoadLibrary("libXtst.so.6")
x.XOpenDisplay.argtypes = [ctypes.c_char_p]
x.XOpenDisplay.restype = ctypes.c_void_p
x.XFlush.argtypes = [ctypes.c_void_p]
x.XInternAtom.restype = ctypes.c_ulong
x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x.XStringToKeysym.restype = ctypes.c_ulong
x.XStringToKeysym.argtypes = [ctypes.c_char_p]
x.XKeysymToKeycode.restype = ctypes.c_ubyte
x.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
xtest.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
class ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong),
                ("message_type", ctypes.c_ulong), ("format", ctypes.c_int), ("l", ctypes.c_long * 5)]
class Event(ctypes.Union):
    _fields_ = [("xclient", ClientMessage), ("pad", ctypes.c_long * 24)]
x.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                         ctypes.POINTER(Event)]
display = x.XOpenDisplay(None)
window = int(sys.argv[1])
if len(sys.argv) > 2:
    code = x.XKeysymToKeycode(display, x.XStringToKeysym(sys.argv[2].encode()))
    xtest.XTestFakeKeyEvent(display, code, 1, 0)
    xtest.XTestFakeKeyEvent(display, code, 0, 0)
event = Event()
event.xclient.type = 33  # ClientMessage
event.xclient.window = window
event.xclient.message_type = x.XInternAtom(display, b"WM_PROTOCOLS", 0)
event.xclient.format = 32
event.xclient.l[0] = x.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
x.XSendEvent(display, window, 0, 0, ctypes.byref(event))
x.XFlush(display)
EOF
}

turn_every_component() {
  wait_match "^view ${1:-hello}\\.dsn "
  local view
  view=$(grep '^view ' "$report")
  read -r _ _ x y _ _ <<< "$view"
  main=$(main_window)
  timeout "$deadline" xdotool windowfocus --sync "$main"
  # The top-left corner of the sheet holds nothing: the click only gives the
  # view the keys.
  xdotool mousemove $((x + 8)) $((y + 8)) click 1
  wait_line 'focus view'
  wait_match '^toolbar 标准: .* 57603- '
  xdotool key ctrl+a ctrl+r
  wait_match '^toolbar 标准: .* 57603\+ '
}
