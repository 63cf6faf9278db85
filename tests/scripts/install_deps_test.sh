#!/usr/bin/env bash
# scripts/install-deps while another package manager holds its locks: the
# update is tried again while the package lists are locked, the install is
# told to wait for the package manager's lock, and any other failure of the
# update ends the script at once. apt-get, dpkg-query and the rest are
# stand-ins that record their calls.
set -euo pipefail

script="$1/scripts/install-deps"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin"

stub() { printf '#!/usr/bin/env bash\n%s\n' "$2" >"$work/bin/$1"; chmod +x "$work/bin/$1"; }
stub id 'echo 0'
stub locale 'echo de_DE.utf8'
stub sleep 'echo "sleep $*" >>"$WORK/calls"'
# One package is missing, so the script installs it.
stub dpkg-query '[ "${@: -1}" = xdotool ] || echo "install ok installed"'
# The package lists are locked for the first $LOCKED updates; the install
# fails at once unless told to wait for the lock.
stub apt-get '
echo "apt-get $*" >>"$WORK/calls"
case " $* " in
  *" update "*)
    n=$(grep -c "update" "$WORK/calls")
    if [ "$n" -le "$LOCKED" ]; then
      echo "E: Could not get lock /var/lib/apt/lists/lock. It is held by process 7 (apt-get)" >&2
      exit 100
    fi
    [ -z "${BROKEN:-}" ] || { echo "E: The repository is not signed." >&2; exit 100; }
    exit 0 ;;
  *" install "*)
    [[ " $* " == *" -o DPkg::Lock::Timeout=900 "* ]] && exit 0
    echo "E: Could not get lock /var/lib/dpkg/lock-frontend" >&2
    exit 100 ;;
esac'

fail() { echo "FAIL: $*" >&2; cat "$work/calls" >&2; exit 1; }

run() {
  : >"$work/calls"
  WORK=$work PATH="$work/bin:$PATH" bash "$script" >"$work/out" 2>&1
}

export LOCKED=2
run || fail "the script gave up while the package lists were locked: $(cat "$work/out")"
[ "$(grep -c ' update ' "$work/calls")" = 3 ] || fail "the update was not tried until the lists were free"
grep -q "apt-get -o DPkg::Lock::Timeout=900 install -y -qq --no-install-recommends xdotool" \
  "$work/calls" || fail "the install does not wait for the lock"
grep -q "waiting for another package manager" "$work/out" || fail "the wait is not told"

export LOCKED=0 BROKEN=1
if run; then fail "a failed update was taken for success"; fi
[ "$(grep -c ' update ' "$work/calls")" = 1 ] || fail "an update that failed for another reason was tried again"
grep -q "not signed" "$work/out" || fail "the update's own error is not shown"
! grep -q " install " "$work/calls" || fail "packages were installed after a failed update"
echo "install-deps waits for a busy package manager"
