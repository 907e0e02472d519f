#!/usr/bin/env bash
# A SIGTERM while a box of the departure or of the start-up's recovery stands, in the real
# program under a private Xvfb: the box closes, the program ends with 0, and a later run finds
# the day recorded exactly once.
# usage: shutdownbox.sh PROGRAM XWINDOW CASE
set -euo pipefail

program=$1
xwindow=$2
case_name=$3

work=$(mktemp -d "${TMPDIR:-/tmp}/tikovec-shutdownbox.XXXXXX")
# shellcheck source=harness.sh
. "$(dirname "$0")/harness.sh"

folder="$work/program"
database="$folder/pd.mdb"
config="$work/config/Tikovec"
title=" Tikovec 2.0"
record_box="Záznam pracovní doby :"

# Another process holding pd.mdb with BEGIN EXCLUSIVE, fed through a pipe until released.
holder_pid=""
release_database() {
    [ -n "$holder_pid" ] || return 0
    echo 'ROLLBACK;' >&4 || true
    exec 4>&-
    wait "$holder_pid" 2>/dev/null || true
    holder_pid=""
}
stop_all() {
    if [ -n "$holder_pid" ]; then kill -KILL "$holder_pid" 2>/dev/null || true; fi
    cleanup
}
trap stop_all EXIT

fail() {
    echo "FAIL ($case_name): $*" >&2
    {
        echo "--- program output"; cat "$work/program.log" 2>/dev/null || true
        echo "--- tabPd"
        [ -s "$database" ] && sqlite3 -readonly -header "$database" 'SELECT * FROM tabPd' 2>&1
        ls -la "$folder" "$config"
    } >&2 || true
    exit 1
}

hold_database() {
    mkfifo "$work/hold"
    sqlite3 "$database" <"$work/hold" >"$work/hold.log" 2>&1 &
    holder_pid=$!
    exec 4>"$work/hold"
    echo 'BEGIN EXCLUSIVE;' >&4
    # A loaded machine may take a while to start the holder.
    for _ in $(seq 150); do
        sqlite3 "$database" 'PRAGMA busy_timeout = 0; BEGIN IMMEDIATE; ROLLBACK;' \
            >/dev/null 2>&1 ||
            return 0
        sleep 0.1
    done
    fail "the database could not be held: $(cat "$work/hold.log" 2>/dev/null)"
}

# Starts the program with its clock at $1, then running on.
start_program() {
    XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime" TMPDIR="$work/tmp" \
        TZ=Europe/Prague LC_ALL=C.UTF-8 QT_QPA_PLATFORM=xcb \
        LD_PRELOAD="$faketime_library" FAKETIME="@$1" FAKETIME_DONT_FAKE_MONOTONIC=1 \
        "$folder/tikovec" >>"$work/program.log" 2>&1 &
    app_pid=$!
}

wait_window() {
    window=$("$xwindow" wait "$1" 20000) || fail "no window \"$1\" within 20 s"
}

# Records of the file $1, one a line; 0 when it is no file.
waiting_records() {
    if [ -f "$1" ]; then grep -c . "$1" || true; else echo 0; fi
}

mkdir -p "$folder" "$work/config" "$work/tmp" "$work/runtime"
chmod 700 "$work/runtime"
cp "$program" "$folder/tikovec"
start_xvfb
write_prepared_settings "$config/TK20.ini" 2 "05.03.2002 07:32"

# Each case: what stands in the way of the departure, where its record waits after the
# SIGTERM, and what the later run must find.
box=$record_box  # the box that stands when the SIGTERM comes
blocked=()       # folders standing where a waiting file goes
blocked_later="" # a folder that comes during the day where the settings' lock goes
hold=""          # pd.mdb held by another process
killed_run=""    # a run killed before the one that gets the SIGTERM; its box is the recovery's
waits_in=""      # the waiting file that holds the one record after the SIGTERM
later_box=""     # the later run recovers the day from the run file, and says so
case "$case_name" in
waiting-file)
    hold=1
    waits_in="$folder/pd.mdb.pending"
    ;;
fallback-file)
    # The program's folder takes no file: the record waits beside the settings.
    hold=1
    blocked=("$folder/pd.mdb.pending")
    waits_in="$config/pd.mdb.pending"
    ;;
nowhere)
    # Nothing takes the record: the box asks to note the times down, and the run file keeps
    # the day for the next start.
    hold=1
    blocked=("$folder/pd.mdb.pending" "$config/pd.mdb.pending")
    later_box=1
    ;;
settings-box)
    # The record goes in, but the settings cannot keep it as recorded: their box stands.
    box="Nastavení :"
    blocked_later="$config/TK20.ini.lock"
    ;;
recovery)
    killed_run=1
    ;;
*)
    fail "unknown case"
    ;;
esac

expected="07:32-15:30"
if [ -n "$killed_run" ]; then
    start_program "2002-03-05 15:30:10"
    wait_window "$title"
    kill -KILL "$app_pid"
    wait "$app_pid" 2>/dev/null || true
    app_pid=""
    start_program "2002-03-05 15:45:10"
    expected="$expected 07:32-15:45"
else
    for path in "${blocked[@]}"; do mkdir -p "$path"; done
    [ -z "$hold" ] || hold_database
    start_program "2002-03-05 15:30:10"
    wait_window "$title"
    if [ -n "$blocked_later" ]; then
        # The start-up writes its settings once the window is up; blocked after that write.
        for _ in $(seq 100); do
            grep -qx 'Dat=05.03.2002' "$config/TK20.ini" && [ ! -e "$config/TK20.ini.lock" ] && break
            sleep 0.05
        done
        mkdir "$blocked_later"
    fi
    press "$window" F12
fi
wait_window "$box"
kill -TERM "$app_pid"
expect_exit
for path in "$folder/pd.mdb.pending" "$config/pd.mdb.pending"; do
    count=$(waiting_records "$path")
    want=0
    [ "$path" != "$waits_in" ] || want=1
    [ "$count" = "$want" ] || fail "$path holds $count records, not $want"
done

release_database
[ -z "$blocked_later" ] || rmdir "$blocked_later"
start_program "2002-03-05 15:50:10"
if [ -n "$later_box" ]; then
    wait_window "$record_box"
    press "$window" Return
fi
wait_window "$title"
press "$window" F12
expect_exit
rows=$(sqlite3 -readonly "$database" "SELECT strftime('%H:%M', polPCas + 2415018.5) || '-' ||
    strftime('%H:%M', polOCas + 2415018.5) FROM tabPd ORDER BY ID" | tr '\n' ' ') ||
    fail "tabPd cannot be read"
[ "$rows" = "$expected 07:32-15:50 " ] || fail "tabPd holds $rows, not $expected 07:32-15:50"
echo "PASS ($case_name)"
