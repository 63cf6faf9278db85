# What the GUI test scripts share, sourced by them: `fail`, and
# `run_program`, which starts "$program" (with `--open FILE`, on that design)
# with its report in "$work", waits for the report, runs "$@" with the
# report's path while the window shows, then asks the program to end and
# checks that it ended cleanly. The program's process id is in program_pid.

fail() { echo "FAIL: $*" >&2; exit 1; }

run_program() {
  local report=$work/report.txt
  local arguments=()
  if [ "$1" = --open ]; then
    arguments=("$2")
    shift 2
  fi
  rm -f "$report"
  KESTROLIN_TEST_REPORT=$report "$program" "${arguments[@]}" &
  local pid=$!
  program_pid=$pid
  for _ in $(seq 600); do
    [ -f "$report" ] && break
    kill -0 "$pid" 2>/dev/null || fail "the program ended before its window showed"
    sleep 0.1
  done
  [ -f "$report" ] || fail "no window within 60 s"
  "$@" "$report"
  kill -TERM "$pid"
  local status=0
  wait "$pid" || status=$?
  [ "$status" -eq 0 ] || fail "the program ended with status $status"
}
