#!/usr/bin/env bash
# A PostgreSQL 15 of the test's own, in a temporary folder on a Unix socket only.
#   postgres.sh run COMMAND...  starts a server, runs COMMAND with TIKOVEC_TEST_POSTGRES_URL
#                               (and the rest below) set, stops the server, ends as COMMAND did
#   postgres.sh stop | start    stops or starts again the server of the running command
# The server refuses to run as root: under root it runs as nobody, and the test connects
# through the socket as a role of its own user's name (trust on the private socket).
set -euo pipefail
bin=/usr/lib/postgresql/15/bin
as=()
[ "$(id -u)" -eq 0 ] && as=(runuser -u nobody --)

control() {
    "${as[@]}" "$bin/pg_ctl" -D "$TIKOVEC_TEST_POSTGRES_ROOT/data" -l "$TIKOVEC_TEST_POSTGRES_ROOT/log" \
        -w -t 30 -o "-k $TIKOVEC_TEST_POSTGRES_ROOT/socket -c listen_addresses='' -c fsync=off" \
        "$@" >/dev/null
}

case "${1:-}" in
stop) control -m fast stop; exit ;;
start) control start; exit ;;
run) shift ;;
*) echo "usage: postgres.sh run COMMAND... | stop | start" >&2; exit 2 ;;
esac

[ -x "$bin/initdb" ] || { echo "postgres.sh: PostgreSQL 15 is missing (scripts/setup.sh)" >&2; exit 1; }
root=$(mktemp -d /tmp/tikovec-pg-XXXXXX)
chmod 755 "$root"
mkdir "$root/data" "$root/socket"
[ "$(id -u)" -eq 0 ] && chown nobody "$root/data" "$root/socket" && touch "$root/log" && chown nobody "$root/log"
export TIKOVEC_TEST_POSTGRES_ROOT=$root
role=$(id -un)
finish() {
    control -m immediate stop 2>/dev/null || true
    rm -rf "$root"
}
trap finish EXIT
"${as[@]}" "$bin/initdb" -D "$root/data" -U "$role" -A trust -E UTF8 --no-sync >"$root/initdb.log" 2>&1 ||
    { cat "$root/initdb.log" >&2; exit 1; }
control start || { cat "$root/log" >&2; exit 1; }
"$bin/createdb" -h "$root/socket" -U "$role" dochazka
# A role that may use a table but create none (PostgreSQL 15 gives no CREATE on public).
"$bin/psql" -q -h "$root/socket" -U "$role" -d dochazka -c "CREATE ROLE clerk LOGIN" >/dev/null

export TIKOVEC_TEST_POSTGRES_SOCKET=$root/socket
export TIKOVEC_TEST_POSTGRES_USER=$role
export TIKOVEC_TEST_POSTGRES_URL="postgresql:///dochazka?host=$root/socket&user=$role"
export TIKOVEC_TEST_POSTGRES_SCRIPT=$(readlink -f "$0")
set +e
"$@"
code=$?
set -e
[ $code -ne 0 ] && tail -20 "$root/log" >&2
exit $code
