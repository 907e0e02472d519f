#!/usr/bin/env bash
# Runs of the real program under a private Xvfb that end with or without a departure, then the
# next start-up: checks what that start-up records of the last run.
# usage: recovery.sh PROGRAM XWINDOW CASE [SCREENSHOT.png]
# The server-* cases keep the records on the PostgreSQL server of tests/support/postgres.sh,
# which runs this script.
set -euo pipefail

program=$1
xwindow=$2
case_name=$3
screenshot=${4:-}

work=$(mktemp -d "${TMPDIR:-/tmp}/tikovec-recovery.XXXXXX")
# shellcheck source=../e2e/harness.sh
. "$(dirname "$0")/../e2e/harness.sh"

database="$work/program/pd.mdb"
folder="$work/config/Tikovec"
settings="$folder/TK20.ini"
recovered_title="Záznam pracovní doby :"
server=""
[[ $case_name == server-* ]] && server=1

show_state() {
    echo "--- program output"; cat "$work/program.log" 2>/dev/null || true
    echo "--- $settings"; cat "$settings" 2>/dev/null || true
    echo "--- $folder"; ls -la "$folder" 2>/dev/null || true
    echo "--- tabPd"
    if [ -n "$server" ]; then
        server_query 'SELECT * FROM tabPd' 2>&1 || true
    else
        [ -f "$database" ] && sqlite3 -readonly -header "$database" 'SELECT * FROM tabPd' 2>&1 || true
    fi
}

# A statement on the test server, its rows with | between the values.
server_query() {
    /usr/lib/postgresql/15/bin/psql -X -q -A -t -F '|' -v ON_ERROR_STOP=1 \
        -h "$TIKOVEC_TEST_POSTGRES_SOCKET" -U "$TIKOVEC_TEST_POSTGRES_USER" -d dochazka -c "$1"
}

fail() {
    echo "FAIL ($case_name): $*" >&2
    show_state >&2
    exit 1
}

# The prepared settings; $1 is the start mode (ZAC), a tick every second.
# The server-* cases then choose the test server as a user would, through the command line,
# which also creates the table.
write_settings() {
    write_prepared_settings "$settings" "$1" "05.03.2002 07:32"
    [ -n "$server" ] || return 0
    [ -n "${TIKOVEC_TEST_POSTGRES_URL:-}" ] || fail "no test server: run through tests/support/postgres.sh"
    XDG_CONFIG_HOME="$work/config" "$work/program/tikovec" --database "$TIKOVEC_TEST_POSTGRES_URL" \
        >>"$work/program.log" 2>&1 || fail "--database refused the test server"
}

# The own arrival of the next day, so that its end lies ahead: $1 as "dd.mm.yyyy hh:mm".
set_own_time() {
    sed -i "s/^VLS=.*/VLS=$1/" "$settings"
}

# Starts the program with its clock at $1 ("2002-03-05 16:01:50", then running on); the real
# second of the start is kept, so that the program's clock can be worked out later.
start_program() {
    started_real=$(date +%s)
    started_fake=$(TZ=Europe/Prague date -d "$1" +%s)
    XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime" TMPDIR="$work/tmp" \
        TZ=Europe/Prague LC_ALL=C.UTF-8 QT_QPA_PLATFORM=xcb \
        LD_PRELOAD="$faketime_library" FAKETIME="@$1" FAKETIME_DONT_FAKE_MONOTONIC=1 \
        "$work/program/tikovec" >>"$work/program.log" 2>&1 &
    app_pid=$!
}

# The program's clock now, in seconds since the epoch.
program_clock() {
    echo $((started_fake + $(date +%s) - started_real))
}

wait_window() {
    window=$("$xwindow" wait "$1" 20000) || fail "no window \"$1\" within 20 s"
    [ "$("$xwindow" title "$window")" = "$1" ] || fail "a window is titled \"$("$xwindow" title "$window")\""
}

# Kills the program as the system's fault handling or a power cut would: no shutdown at all.
kill_program() {
    killed_at=$(program_clock)
    kill -KILL "$app_pid"
    wait "$app_pid" 2>/dev/null || true
    app_pid=""
}

rows() {
    if [ -n "$server" ]; then
        # The stored doubles are days since 30.12.1899, taken to the whole minute.
        local at="timestamp '1899-12-30' + round(%s * 1440) * interval '1 minute'"
        server_query "SELECT polMes, to_char(${at//%s/polDat}, 'DD.MM.YYYY'), polDen,
                   to_char(${at//%s/polPCas}, 'DD.MM.YYYY HH24:MI'),
                   to_char(${at//%s/polOCas}, 'DD.MM.YYYY HH24:MI'),
                   to_char(${at//%s/polDpd}, 'HH24:MI'), to_char(${at//%s/polPre}, 'HH24:MI')
            FROM tabPd ORDER BY ID" || fail "tabPd on the server cannot be read"
        return
    fi
    [ -f "$database" ] || { echo ""; return; }
    sqlite3 -readonly -separator '|' "$database" "
        SELECT polMes, strftime('%d.%m.%Y', polDat + 2415018.5), polDen,
               strftime('%d.%m.%Y %H:%M', polPCas + 2415018.5),
               strftime('%d.%m.%Y %H:%M', polOCas + 2415018.5),
               strftime('%H:%M', polDpd + 2415018.5), strftime('%H:%M', polPre + 2415018.5)
        FROM tabPd ORDER BY ID" || fail "tabPd cannot be read"
}

# The first record's departure to the second, as "yyyy-mm-dd hh:mm:ss".
first_departure() {
    if [ -n "$server" ]; then
        server_query "SELECT to_char(timestamp '1899-12-30' + round(polOCas * 86400) *
            interval '1 second', 'YYYY-MM-DD HH24:MI:SS') FROM tabPd ORDER BY ID LIMIT 1"
    else
        sqlite3 -readonly "$database" \
            "SELECT strftime('%Y-%m-%d %H:%M:%S', polOCas + 2415018.5) FROM tabPd ORDER BY ID LIMIT 1"
    fi
}

expect_row_count() {
    local count
    count=$(rows | grep -c . || true)
    [ "$count" -eq "$1" ] || fail "tabPd holds $count records, not $1"
}

# Row $1 (from 1) must read $2.
expect_row() {
    local row
    row=$(rows | sed -n "$1p")
    [ "$row" = "$2" ] || fail "record $1 is \"$row\", not \"$2\""
}

take_screenshot() {
    [ -n "$screenshot" ] || return 0
    xwd -root -silent | convert xwd:- "$screenshot" || echo "no screenshot taken" >&2
}

mkdir -p "$work/program" "$work/config" "$work/tmp" "$work/runtime"
chmod 700 "$work/runtime"
cp "$program" "$work/program/tikovec"
start_xvfb

title=" Tikovec 2.0"

case "$case_name" in
sigkill | server-sigkill)
    # Killed in mid-day, a few seconds into a new minute: the tick of that minute has already
    # marked the run alive.
    write_settings 2
    start_program "2002-03-05 15:30:55"
    wait_window "$title"
    while [ "$(program_clock)" -lt "$(TZ=Europe/Prague date -d "2002-03-05 15:31:04" +%s)" ]; do
        sleep 0.2
    done
    sleep 1.5 # at least one tick of the running loop in that minute, however slow the start
    kill_program
    expect_row_count 0
    [ -f "$folder/tikovec.lock" ] || fail "the killed run left no lock behind"
    [ -f "$folder/tikovec.run" ] || fail "the killed run left no run file"

    # The next day: the lock of the dead run is stale, the start-up goes on and records the day.
    set_own_time "06.03.2002 06:50"
    start_program "2002-03-06 07:00:10"
    wait_window "$title"
    main_window=$window
    wait_window "$recovered_title"
    take_screenshot
    expect_row_count 1
    departure=$(first_departure)
    departed_at=$(TZ=Europe/Prague date -d "$departure" +%s)
    distance=$((killed_at - departed_at))
    [ "$distance" -ge 0 ] && [ "$distance" -lt 60 ] ||
        fail "the departure $departure lies $distance s before the kill"
    expect_row 1 "03 Březen|05.03.2002|Út|05.03.2002 07:32|05.03.2002 15:31|07:59|00:00"
    echo "recovered record: $(rows)"
    press "$window" Return
    "$xwindow" gone "$recovered_title" 5000 || fail "the box about the recovered day stayed"
    # One box only, and never a second recovery of the same run.
    press "$main_window" F3
    "$xwindow" absent "$recovered_title" 2000 || fail "F3 recovered the day again"
    press "$main_window" F12
    expect_exit
    expect_row_count 2
    expect_row 1 "03 Březen|05.03.2002|Út|05.03.2002 07:32|05.03.2002 15:31|07:59|00:00"
    [ ! -e "$folder/tikovec.run" ] || fail "the run file outlived a recorded departure"
    if [ -n "$server" ]; then
        # Everything went to the server, with this computer's name, and nothing waits.
        waiting=$(find "$work" -name '*.pending')
        [ -z "$waiting" ] || fail "a waiting file is left: $waiting"
        [ ! -f "$database" ] || [ "$(sqlite3 -readonly "$database" 'SELECT count(*) FROM tabPd')" = 0 ] ||
            fail "records went to the local pd.mdb"
        computers=$(server_query "SELECT DISTINCT polPc FROM tabPd")
        [ "$computers" = "$(hostname)" ] || fail "the records name the computers \"$computers\""
    fi
    ;;
f12)
    # A day ended by F12: the next start-up has nothing to recover.
    write_settings 2
    start_program "2002-03-05 15:30:10"
    wait_window "$title"
    press "$window" F12
    expect_exit
    [ ! -e "$folder/tikovec.run" ] || fail "the run file outlived a recorded departure"
    set_own_time "06.03.2002 06:50"
    start_program "2002-03-06 07:00:10"
    wait_window "$title"
    "$xwindow" absent "$recovered_title" 3000 || fail "a recorded day was recovered"
    press "$window" F12
    expect_exit
    expect_row_count 2
    expect_row 1 "03 Březen|05.03.2002|Út|05.03.2002 07:32|05.03.2002 15:30|07:58|00:00"
    ;;
f3)
    # Mode "P": the F3 in a later minute moves the arrival; the run writes one record.
    write_settings 1
    start_program "2002-03-05 07:32:55"
    wait_window "$title"
    while [ "$(program_clock)" -lt "$(TZ=Europe/Prague date -d "2002-03-05 07:33:02" +%s)" ]; do
        sleep 0.2
    done
    press "$window" F3
    "$xwindow" absent "$recovered_title" 2000 || fail "F3 took its own run for a lost one"
    wait_window "$title"
    press "$window" F12
    expect_exit
    expect_row_count 1
    expect_row 1 "03 Březen|05.03.2002|Út|05.03.2002 07:33|05.03.2002 07:33|00:00|00:00"
    start_program "2002-03-05 08:00:10"
    wait_window "$title"
    "$xwindow" absent "$recovered_title" 3000 || fail "a recorded day was recovered"
    press "$window" F12
    expect_exit
    expect_row_count 2
    ;;
*)
    fail "unknown case"
    ;;
esac

echo "PASS ($case_name)"
