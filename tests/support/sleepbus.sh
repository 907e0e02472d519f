#!/usr/bin/env bash
# The private system bus and the fake logind of tests/e2e/harness.sh, end to end without the
# program: a listener that connects as the program does sees PrepareForSleep true, then
# false. Under root it runs once more as nobody, as the tools must work for either.
# usage: sleepbus.sh FAKE_LOGIND SLEEP_LISTENER
set -euo pipefail

fake=$1
listener=$2
here=$(cd "$(dirname "$0")" && pwd)

work=$(mktemp -d "${TMPDIR:-/tmp}/tikovec-sleepbus.XXXXXX")
# shellcheck source=../e2e/harness.sh
. "$here/../e2e/harness.sh"

fail() {
    echo "FAIL (sleep bus as $(id -un)): $*" >&2
    for log in system-bus.log fake-logind.out fake-logind.log listener.out listener.log; do
        echo "--- $log"
        cat "$work/$log" 2>/dev/null || true
    done >&2
    exit 1
}

unset DBUS_SYSTEM_BUS_ADDRESS
"$fake" >/dev/null 2>&1 && fail "the fake logind ran without a private bus named"

start_system_bus
[[ $DBUS_SYSTEM_BUS_ADDRESS == "unix:path=$work/system-bus,"* ]] ||
    fail "the bus listens at $DBUS_SYSTEM_BUS_ADDRESS, not in the test's folder"
start_fake_logind "$fake"

"$listener" 2 >"$work/listener.out" 2>"$work/listener.log" &
listener_pid=$!
for _ in $(seq 100); do
    grep -qx listening "$work/listener.out" && break
    sleep 0.1
done
grep -qx listening "$work/listener.out" || fail "the listener did not start"

announce_sleep
announce_wake
code=0
wait "$listener_pid" || code=$?
[ "$code" -eq 0 ] || fail "the listener ended with $code"
[ "$(cat "$work/listener.out")" = "listening
PrepareForSleep true
PrepareForSleep false" ] || fail "the listener saw other signals"

if [ "$(id -u)" -eq 0 ] && [ -z "${SLEEPBUS_AS_NOBODY:-}" ]; then
    # The build tree may be closed to nobody: the tools go to a folder of nobody's own.
    copy="$work/nobody"
    mkdir -p "$copy/support" "$copy/e2e" "$copy/tmp"
    cp "$0" "$fake" "$listener" "$copy/support/"
    cp "$here/../e2e/harness.sh" "$copy/e2e/"
    chown -R nobody "$copy"
    chmod 755 "$work"
    runuser -u nobody -- env SLEEPBUS_AS_NOBODY=1 TMPDIR="$copy/tmp" bash "$copy/support/sleepbus.sh" \
        "$copy/support/$(basename "$fake")" "$copy/support/$(basename "$listener")" ||
        fail "the check failed as nobody"
fi
echo "PrepareForSleep true, then false, reached the listener as $(id -un)"
