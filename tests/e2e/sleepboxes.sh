#!/usr/bin/env bash
# A box or reminder window of the day standing when the computer sleeps through the night,
# in the real program under a window manager (icewm) on a private Xvfb: the day is recorded
# at the sleep, the box leaves the screen and the window manager's list, and the main window
# takes keys again at once (F12 ends the wake's day).
# usage: sleepboxes.sh PROGRAM XWINDOW CASE
set -euo pipefail

program=$1
xwindow=$2
case_name=$3

work=$(mktemp -d "${TMPDIR:-/tmp}/tikovec-sleepboxes.XXXXXX")
# shellcheck source=harness.sh
. "$(dirname "$0")/harness.sh"

database="$work/program/pd.mdb"
settings="$work/config/Tikovec/TK20.ini"
title=" Tikovec 2.0"

fail() {
    echo "FAIL ($case_name): $*" >&2
    {
        echo "--- program output"; cat "$work/program.log" 2>/dev/null || true
        echo "--- tabPd"
        [ -s "$database" ] && sqlite3 -readonly -header "$database" 'SELECT * FROM tabPd' 2>&1
        echo "--- windows the window manager lists"
        for id in $(xprop -root _NET_CLIENT_LIST 2>/dev/null | sed 's/.*# //; s/,//g'); do
            "$xwindow" title "$id"
        done
    } >&2 || true
    exit 1
}

wait_window() {
    window=$("$xwindow" wait "$1" 20000) || fail "no window \"$1\" within 20 s"
}

records() {
    sqlite3 -readonly "$database" 'SELECT count(*) FROM tabPd' 2>/dev/null || echo 0
}

# Waits up to 10 s until [St] Dat is $1: a new day has begun.
wait_day() {
    for _ in $(seq 100); do
        grep -qx "Dat=$1" "$settings" 2>/dev/null && return
        sleep 0.1
    done
    fail "no day of $1 began"
}

# The window titled $1 is off the screen and out of the window manager's list.
expect_gone() {
    "$xwindow" gone "$1" 5000 || fail "\"$1\" still stands on the screen"
    for _ in $(seq 50); do
        "$xwindow" listed "$1" >/dev/null || return 0
        sleep 0.1
    done
    fail "\"$1\" is still in the window manager's list"
}

mkdir -p "$work/program" "$work/config" "$work/tmp" "$work/runtime"
chmod 700 "$work/runtime"
cp "$program" "$work/program/tikovec"
# Mode V from 07:32 (the end at 16:02), a tick every second; nobody announces the sleep.
write_prepared_settings "$settings" 2 "05.03.2002 07:32"
export DBUS_SYSTEM_BUS_ADDRESS="unix:path=$work/no-system-bus"
start_xvfb
start_window_manager

# What stands when the lid closes, and the clock to start at.
case "$case_name" in
end-question | farewell) start="2002-03-05 16:01:55" ;;
warning) start="2002-03-05 15:46:55" ;;
meal) start="2002-03-05 09:29:55" ;;
custom)
    # Two hours after the arrival: at 09:32.
    sed -i 's/^VNS=.*/VNS=02:00/' "$settings"
    start="2002-03-05 09:31:55"
    ;;
correction | correction-refused) start="2002-03-05 10:00:10" ;;
*) fail "unknown case" ;;
esac
start_program_clock_file "$start"
wait_window "$title"
main=$window

case "$case_name" in
end-question)
    wait_window "Pokračování :"
    wait_window " Konec pracovní doby !"
    standing=("Pokračování :" " Konec pracovní doby !")
    ;;
farewell)
    # "Ne": the day is recorded at the answer, the farewell stands.
    wait_window "Pokračování :"
    press "$window" Tab space
    wait_window "Konec pracovní doby :"
    [ "$(records)" = 1 ] || fail "\"Ne\" recorded $(records) days"
    standing=("Konec pracovní doby :")
    ;;
warning)
    wait_window "Upozornění :"
    standing=("Upozornění :")
    ;;
meal)
    wait_window " Oběd-Svačina-Večeře :"
    standing=(" Oběd-Svačina-Večeře :")
    ;;
custom)
    wait_window " Vlastní upozornění :"
    standing=(" Vlastní upozornění :")
    ;;
correction)
    press "$main" F2
    wait_window " Opravit dnešní začátek PD :"
    standing=(" Opravit dnešní začátek PD :")
    ;;
correction-refused)
    press "$main" F2
    wait_window " Opravit dnešní začátek PD :"
    press "$window" ctrl+a x x Return
    wait_window "Oprava dat :"
    standing=("Oprava dat :")
    ;;
esac

# The lid closed for the night.
sleep 1.5
kill -STOP "$app_pid"
move_clock_file "2002-03-06 07:45:10"
kill -CONT "$app_pid"
wait_day 06.03.2002
for box in "${standing[@]}"; do
    expect_gone "$box"
done
[ "$(records)" = 1 ] || fail "the night left $(records) records, not the one day"

# The main window takes keys again: F12 ends the wake's day.
press "$main" F12
expect_exit
[ "$(records)" = 2 ] || fail "F12 after the wake left $(records) records, not 2"
echo "PASS ($case_name)"
