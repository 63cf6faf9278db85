#!/usr/bin/env bash
# A help command of the running program opens its document from the doc
# folder beside the program: the first item of the 帮助 menu, chosen from
# the keyboard, hands the model guide's path to the desktop's opener, here a
# stand-in xdg-open that records its arguments.
#
#   help_documents_gui_test.sh <kestrolin program>
set -euo pipefail
program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export KESTROLIN_CONFIG_HOME=$work/config
fail() { echo "FAIL: $*" >&2; exit 1; }

mkdir "$work/bin"
opened=$work/opened.txt
cat > "$work/bin/xdg-open" <<SCRIPT
#!/bin/sh
printf '%s\n' "\$@" >> "$opened"
SCRIPT
chmod +x "$work/bin/xdg-open"

report=$work/report.txt
PATH=$work/bin:$PATH KESTROLIN_TEST_REPORT=$report "$program" &
pid=$!
for _ in $(seq 600); do
  [ -f "$report" ] && break
  kill -0 "$pid" 2>/dev/null || fail "the program ended before its window showed"
  sleep 0.1
done
[ -f "$report" ] || fail "no window within 60 s"

window=$(xdotool search --onlyvisible --pid "$pid" | head -1)
xdotool windowfocus --sync "$window" key alt+h
sleep 1
xdotool key Return
for _ in $(seq 100); do
  [ -s "$opened" ] && break
  sleep 0.1
done
kill -TERM "$pid"
status=0
wait "$pid" || status=$?
[ "$status" -eq 0 ] || fail "the program ended with status $status"

expected=$(cd "$(dirname "$program")" && pwd -P)/doc/sim_model_guide.pdf
[ -s "$opened" ] || fail "nothing was opened"
[ "$(cat "$opened")" = "$expected" ] || fail "opened $(cat "$opened") instead of $expected"
[ -f "$expected" ] || fail "$expected does not exist"
echo "help document opened: ok"
