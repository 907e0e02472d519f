#!/usr/bin/env bash
# One working day of the real program under a private Xvfb, left by one exit path; checks the
# record in pd.mdb, the settings file and the exit code.
# usage: workday.sh PROGRAM XWINDOW CASE
set -euo pipefail

program=$1
xwindow=$2
case_name=$3
fake_logind=${4:-}
fake_idle=${5:-}

work=$(mktemp -d "${TMPDIR:-/tmp}/tikovec-e2e.XXXXXX")
# shellcheck source=harness.sh
. "$(dirname "$0")/harness.sh"

database="$work/program/pd.mdb"
settings="$work/config/Tikovec/TK20.ini"

show_state() {
    echo "--- program output"; cat "$work/program.log" 2>/dev/null || true
    echo "--- $settings"; cat "$settings" 2>/dev/null || true
    echo "--- tabPd"
    [ -f "$database" ] && sqlite3 -readonly -header "$database" 'SELECT * FROM tabPd' 2>&1 || true
    ls -la "$work/program"
}

fail() {
    echo "FAIL ($case_name): $*" >&2
    show_state >&2
    exit 1
}

# The prepared settings of mode "V"; $1 is the own arrival time.
write_settings() {
    write_prepared_settings "$settings" 2 "$1"
}

# Starts the program with its clock at $1 ("2002-03-05 16:01:50", then running on).
start_program() {
    XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime" TMPDIR="$work/tmp" \
        TZ=Europe/Prague LC_ALL=C.UTF-8 QT_QPA_PLATFORM=xcb \
        LD_PRELOAD="$faketime_library" FAKETIME="@$1" FAKETIME_DONT_FAKE_MONOTONIC=1 \
        "$work/program/tikovec" >>"$work/program.log" 2>&1 &
    app_pid=$!
}

# Waits up to 10 s until tabPd holds $1 records.
wait_records() {
    local count=""
    for _ in $(seq 100); do
        count=$(sqlite3 -readonly "$database" 'SELECT count(*) FROM tabPd' 2>/dev/null || true)
        [ "$count" = "$1" ] && return
        sleep 0.1
    done
    fail "tabPd holds ${count:-no} records, not $1"
}

# Waits up to 10 s until [St] Dat is $1: a new day has begun.
wait_day() {
    for _ in $(seq 100); do
        [ "$(ini_value St Dat 2>/dev/null)" = "$1" ] && return
        sleep 0.1
    done
    fail "the day state is of \"$(ini_value St Dat)\", not $1"
}

# Sets window to the id of the viewable window whose title starts with $1; the whole title
# is checked at the end, so that a wrong title does not hide the rest of the day.
titles=()
wait_window() {
    window=$("$xwindow" wait "$1" 20000) || fail "no window \"$1\" within 20 s"
    titles+=("$1" "$("$xwindow" title "$window")")
}

expect_titles() {
    local i
    for ((i = 0; i < ${#titles[@]}; i += 2)); do
        [ "${titles[i + 1]}" = "${titles[i]}" ] ||
            fail "a window is titled \"${titles[i + 1]}\", not \"${titles[i]}\""
    done
}

# "Ne" (the second button) to the end question standing in $window, then the farewell
# dismissed.
# Types $2 over the whole text of the field that has the focus in window $1. Both as input
# of the server: a key sent to the window itself can overtake the select-all still queued there.
type_over() {
    press "$1" ctrl+a
    timeout 10 xdotool windowfocus --sync "$1" type "$2" || fail "could not type $2 into $1"
}

no_then_farewell() {
    press "$window" Tab space
    wait_window "$farewell"
    press "$window" Return
}

ini_value() {
    awk -v section="[$1]" -v key="$2" '
        $0 == section { inside = 1; next }
        /^\[/ { inside = 0 }
        inside && index($0, key "=") == 1 { print substr($0, length(key) + 2); exit }
    ' "$settings"
}

# Each expected row: month|date|weekday|arrival|departure|presence|overtime, times in local
# clock texts; the stored doubles are days since 30.12.1899 (julian day 2415018.5).
expect_rows() {
    [ -f "$database" ] || fail "no pd.mdb beside the program"
    local rows types
    rows=$(sqlite3 -readonly -separator '|' "$database" "
        SELECT polMes, strftime('%d.%m.%Y %H:%M:%S', polDat + 2415018.5), polDen,
               strftime('%d.%m.%Y %H:%M:%S', polPCas + 2415018.5),
               strftime('%d.%m.%Y %H:%M:%S', polOCas + 2415018.5),
               strftime('%H:%M:%S', polDpd + 2415018.5), strftime('%H:%M:%S', polPre + 2415018.5)
        FROM tabPd ORDER BY ID") || fail "tabPd cannot be read"
    local expected
    expected=$(printf '%s\n' "$@")
    [ "$rows" = "$expected" ] || fail "tabPd holds
$rows
expected
$expected"
    types=$(sqlite3 -readonly "$database" "SELECT DISTINCT typeof(polMes) || typeof(polDat) ||
        typeof(polDen) || typeof(polPCas) || typeof(polOCas) || typeof(polDpd) || typeof(polPre)
        FROM tabPd")
    [ "$types" = textrealtextrealrealrealreal ] || fail "stored types are $types"
    # Whole minutes to the double: the clock texts above would round a stray fraction away.
    local stray
    stray=$(sqlite3 -readonly "$database" "SELECT count(*) FROM tabPd WHERE
        abs(polOCas * 1440 - round(polOCas * 1440)) > 1e-4 OR
        abs(polDpd * 1440 - round(polDpd * 1440)) > 1e-4 OR
        abs(polPre * 1440 - round(polPre * 1440)) > 1e-4")
    [ "$stray" = 0 ] || fail "$stray records hold seconds"
}

# Each expected break: start|end|kind, the times as hh:mm.
expect_breaks() {
    local rows expected
    expected=$(printf '%s\n' "$@")
    # The program writes a break as it learns of it, which a loaded machine can delay.
    for _ in $(seq 50); do
        rows=$(sqlite3 -readonly -separator '|' "$database" "
            SELECT strftime('%H:%M', polOd + 2415018.5), strftime('%H:%M', polDo + 2415018.5),
                   polDruh
            FROM tabPrest ORDER BY polOd" 2>&1) || rows="tabPrest cannot be read: $rows"
        [ "$rows" = "$expected" ] && return
        sleep 0.2
    done
    fail "tabPrest holds
$rows
expected
$expected"
}

# Walks the program's clock to $1 ("2002-03-05 15:56:30") in steps of at most 100 s, a tick
# apart, so that no step looks like a sleep to the program. With $2 (a time as for $1), the
# session's idle time counts from then on the way.
walk_clock() {
    local target idle_from="" next
    target=$(TZ=Europe/Prague date -d "$1" +%s) || fail "date cannot read \"$1\""
    [ -n "${2:-}" ] && idle_from=$(TZ=Europe/Prague date -d "$2" +%s)
    while [ "$clock_seconds" -lt "$target" ]; do
        next=$((clock_seconds + 100))
        [ "$next" -gt "$target" ] && next=$target
        move_clock_file "+$((next - clock_seconds))"
        [ -z "$idle_from" ] || set_idle $((next - idle_from))
        sleep 1.1
    done
}

expect_recorded_settings() {
    [ "$(ini_value Mi Reg)" = Ano ] || fail "[Mi] Reg is \"$(ini_value Mi Reg)\", not Ano"
    [ "$(ini_value St PriZaz)" = N ] || fail "[St] PriZaz is \"$(ini_value St PriZaz)\", not N"
}

mkdir -p "$work/program" "$work/config" "$work/tmp" "$work/runtime"
chmod 700 "$work/runtime"
cp "$program" "$work/program/tikovec"
start_xvfb

title=" Tikovec 2.0"
question="Pokračování :"
farewell="Konec pracovní doby :"
correction=" Opravit dnešní začátek PD :"
break_box=" Přestávka :"
day="03 Březen|05.03.2002 00:00:00|Út"

case "$case_name" in
f12)
    write_settings "05.03.2002 07:32"
    start_program "2002-03-05 15:30:10"
    wait_window "$title"
    press "$window" F12
    expect_exit
    expect_rows "$day|05.03.2002 07:32:00|05.03.2002 15:30:00|07:58:00|00:00:00"
    ;;
close-box)
    write_settings "05.03.2002 07:32"
    start_program "2002-03-05 15:30:10"
    wait_window "$title"
    "$xwindow" close "$window" || fail "the close message could not be sent"
    expect_exit
    expect_rows "$day|05.03.2002 07:32:00|05.03.2002 15:30:00|07:58:00|00:00:00"
    ;;
sigterm)
    write_settings "05.03.2002 07:32"
    start_program "2002-03-05 15:30:10"
    wait_window "$title"
    kill -TERM "$app_pid"
    expect_exit
    expect_rows "$day|05.03.2002 07:32:00|05.03.2002 15:30:00|07:58:00|00:00:00"
    ;;
signal-burst)
    write_settings "05.03.2002 07:32"
    start_program "2002-03-05 15:30:10"
    wait_window "$title"
    kill -TERM "$app_pid"; kill -HUP "$app_pid"; kill -INT "$app_pid"
    # A session's end may go on signalling while the record is written and after it.
    # Builtins only, so that the signals come every few microseconds until the end.
    stat=""
    for ((i = 0; i < 100000; ++i)); do
        read -r stat 2>/dev/null <"/proc/$app_pid/stat" || break
        stat=${stat##*) }
        [ "${stat%% *}" = Z ] && break
        kill -HUP "$app_pid" 2>/dev/null || true
        kill -INT "$app_pid" 2>/dev/null || true
    done
    expect_exit
    expect_rows "$day|05.03.2002 07:32:00|05.03.2002 15:30:00|07:58:00|00:00:00"
    ;;
no-to-end)
    # The end is 16:02:00; the question comes with the first tick after it.
    write_settings "05.03.2002 07:32"
    start_program "2002-03-05 16:01:50"
    wait_window "$title"
    main_window=$window
    wait_window "$question"
    # The question opens no event loop of its own: the countdown behind it counts on.
    before=$("$xwindow" pixels "$main_window") || fail "the main window cannot be read"
    sleep 2.2
    [ "$("$xwindow" pixels "$main_window")" != "$before" ] ||
        fail "the countdown stood still while the end question stood"
    # The question has no dismissal: Escape and the close button leave it standing.
    press "$window" Escape
    "$xwindow" close "$window" || fail "the close message could not be sent"
    if "$xwindow" absent "$question" 1500; then fail "the end question was dismissed"; fi
    no_then_farewell
    expect_exit
    expect_rows "$day|05.03.2002 07:32:00|05.03.2002 16:02:00|08:30:00|00:00:00"
    ;;
sigterm-at-question)
    # A logout while the end question stands: no box may hold the close up.
    write_settings "05.03.2002 07:32"
    start_program "2002-03-05 16:01:50"
    wait_window "$question"
    kill -TERM "$app_pid"
    expect_exit
    expect_rows "$day|05.03.2002 07:32:00|05.03.2002 16:02:00|08:30:00|00:00:00"
    ;;
yes-then-f12)
    # Started long after the end: asked at the first tick; Yes goes on working, and the
    # presence of 10:10 lies beyond POH, so the overtime is 1:40 less 0:30.
    write_settings "05.03.2002 06:00"
    start_program "2002-03-05 16:10:05"
    wait_window "$question"
    press "$window" Return
    "$xwindow" absent "$question" 3000 || fail "the end question came again after Yes"
    wait_window "$title"
    press "$window" F12
    expect_exit
    expect_rows "$day|05.03.2002 06:00:00|05.03.2002 16:10:00|10:10:00|01:10:00"
    ;;
correction-then-f12)
    # The record takes the arrival corrected by hand, though the countdown kept the old one.
    write_settings "05.03.2002 07:32"
    start_program "2002-03-05 15:30:10"
    wait_window "$title"
    press "$window" F2
    wait_window "$correction"
    type_over "$window" "05.03.2002 06:50"
    press "$window" Return
    "$xwindow" gone "$correction" 5000 || fail "the correction box stayed open"
    wait_window "$title"
    press "$window" F12
    expect_exit
    expect_rows "$day|05.03.2002 06:50:00|05.03.2002 15:30:00|08:40:00|00:10:00"
    ;;
before-arrival-f12)
    # Mode V started at 04:14, before the own time 07:32: the day ends before its arrival and
    # counts 0:00, not a negative length.
    write_settings "04.03.2002 07:32"
    start_program "2002-03-05 04:14:10"
    wait_window "$title"
    press "$window" F12
    expect_exit
    expect_rows "$day|05.03.2002 07:32:00|05.03.2002 04:14:00|00:00:00|00:00:00"
    ;;
before-arrival-farewell)
    # The arrival corrected by hand to 17:00, then "Ne" to the end question at 16:02: the
    # farewell stands over a record of 0:00.
    # No warnings: one coming up in these last minutes took the keys of the correction being
    # typed on a slow start (under a sanitizer).
    write_settings "05.03.2002 07:32"
    sed -i 's/^POP=3$/POP=0/' "$settings"
    start_program "2002-03-05 16:01:50"
    wait_window "$title"
    press "$window" F2
    wait_window "$correction"
    type_over "$window" "05.03.2002 17:00"
    press "$window" Return
    wait_window "$question"
    no_then_farewell
    expect_exit
    expect_rows "$day|05.03.2002 17:00:00|05.03.2002 16:02:00|00:00:00|00:00:00"
    ;;
two-runs)
    write_settings "05.03.2002 07:32"
    start_program "2002-03-05 15:30:10"
    wait_window "$title"
    press "$window" F12
    expect_exit
    start_program "2002-03-05 15:45:10"
    wait_window "$title"
    press "$window" F12
    expect_exit
    expect_rows "$day|05.03.2002 07:32:00|05.03.2002 15:30:00|07:58:00|00:00:00" \
        "$day|05.03.2002 07:32:00|05.03.2002 15:45:00|08:13:00|00:00:00"
    ;;
second-copy)
    # One clock per user: a second start ends at once and leaves the first copy's day alone.
    write_settings "05.03.2002 07:32"
    start_program "2002-03-05 15:30:10"
    wait_window "$title"
    first_pid=$app_pid
    # The first copy's start-up writes the settings once its window is up.
    wait_day 05.03.2002
    before=$(cat "$settings")
    start_program "2002-03-05 15:31:10"
    expect_exit
    [ "$(cat "$settings")" = "$before" ] || fail "the second copy changed the settings"
    app_pid=$first_pid
    press "$window" F12
    expect_exit
    expect_rows "$day|05.03.2002 07:32:00|05.03.2002 15:30:00|07:58:00|00:00:00"
    ;;
unwritable-settings-no)
    # The settings read but cannot be written (a folder stands where the lock goes): the box
    # saying so comes once the window is up, the end question after it, and a No ends the
    # process.
    write_settings "05.03.2002 07:32"
    mkdir "$settings.lock"
    start_program "2002-03-05 16:01:55"
    wait_window "$title"
    wait_window "Nastavení :"
    sleep 7 # past the end: the question waits behind the box
    "$xwindow" absent "$question" 100 || fail "the end question came over another box"
    press "$window" Return
    wait_window "$question"
    no_then_farewell
    expect_exit
    expect_rows "$day|05.03.2002 07:32:00|05.03.2002 16:02:00|08:30:00|00:00:00"
    rmdir "$settings.lock"
    exit_settings_unchecked=1
    ;;
settings-immutable | settings-a-file)
    # A folder of settings that takes nothing: immutable, or a regular file in its place. The
    # box saying so is answered and F12 pressed at once while the program is too busy to
    # follow (stopped, as a loaded machine may hold it): the answer must not leave the main
    # window without the keyboard, or F12 would never end the day.
    folder=$(dirname "$settings")
    if [ "$case_name" = settings-immutable ]; then
        write_settings "05.03.2002 07:32"
        chattr +i "$folder" 2>/dev/null || { echo "SKIP: no immutable folders here"; exit 77; }
        trap 'chattr -i "$folder" 2>/dev/null || true; cleanup' EXIT
        arrival="05.03.2002 07:32:00"
        length="07:58:00"
    else
        mkdir -p "$(dirname "$folder")"
        : >"$folder"
        arrival="05.03.2002 15:30:00"
        length="00:00:00"
    fi
    start_program "2002-03-05 15:30:02"
    wait_window "$title"
    main=$window
    wait_window "Nastavení :"
    box=$window
    kill -STOP "$app_pid"
    timeout 10 xdotool windowfocus --sync "$box" key Return || fail "could not answer the box"
    timeout 10 xdotool windowfocus --sync "$main" key F12 || fail "could not press F12"
    kill -CONT "$app_pid"
    expect_exit
    expect_rows "$day|$arrival|05.03.2002 15:30:00|$length|00:00:00"
    exit_settings_unchecked=1
    ;;
sigterm-at-box)
    # The system closes the program while the box about the settings stands.
    write_settings "05.03.2002 07:32"
    mkdir "$settings.lock"
    start_program "2002-03-05 15:30:10"
    wait_window "Nastavení :"
    kill -TERM "$app_pid"
    expect_exit
    expect_rows "$day|05.03.2002 07:32:00|05.03.2002 15:30:00|07:58:00|00:00:00"
    exit_settings_unchecked=1
    ;;
first-run)
    # No settings and no database yet: the defaults take the start minute as the arrival.
    start_program "2002-03-05 07:32:10"
    wait_window "$title"
    press "$window" F12
    expect_exit
    expect_rows "$day|05.03.2002 07:32:00|05.03.2002 07:32:00|00:00:00|00:00:00"
    ;;
sleep-clocks)
    # The lid closed at 15:30 and opened the next morning, with nobody to say so: the wall
    # clock ran ahead of the monotonic one. The day is recorded at the sleep, the wake begins
    # the next one at its own time (mode V), and F12 ends that one.
    write_settings "05.03.2002 07:32"
    export DBUS_SYSTEM_BUS_ADDRESS="unix:path=$work/no-system-bus"
    start_program_clock_file "2002-03-05 15:30:10"
    wait_window "$title"
    sleep 1.5
    kill -STOP "$app_pid"
    move_clock_file "2002-03-06 07:45:10"
    kill -CONT "$app_pid"
    wait_records 1
    wait_day 06.03.2002
    [ "$(ini_value St Pri)" = "06.03.2002 07:32" ] || fail "the new day arrives at $(ini_value St Pri)"
    press "$window" F12
    expect_exit
    expect_rows "$day|05.03.2002 07:32:00|05.03.2002 15:30:00|07:58:00|00:00:00" \
        "03 Březen|06.03.2002 00:00:00|St|06.03.2002 07:32:00|06.03.2002 07:45:00|00:13:00|00:00:00"
    ;;
sleep-clocks-short)
    # Under four hours: the day goes on, and F12 records it whole.
    write_settings "05.03.2002 07:32"
    export DBUS_SYSTEM_BUS_ADDRESS="unix:path=$work/no-system-bus"
    start_program_clock_file "2002-03-05 09:00:10"
    wait_window "$title"
    sleep 1.5
    kill -STOP "$app_pid"
    move_clock_file "2002-03-05 12:59:10"
    kill -CONT "$app_pid"
    sleep 2
    [ "$(ini_value St Dat)" = 05.03.2002 ] || fail "a new day began after a short sleep"
    press "$window" F12
    expect_exit
    expect_rows "$day|05.03.2002 07:32:00|05.03.2002 12:59:00|05:27:00|00:00:00"
    ;;
breaks-gnome)
    # GNOME's idle time and logind's lock of the session, on private buses with stand-ins. The
    # planned break is 0:00, so every break moves the end (16:02) on. A tick every second.
    write_settings "05.03.2002 07:32"
    sed -i 's/^POH1=00:30$/POH1=00:30\nPRE=00:00/' "$settings"
    start_system_bus
    start_fake_logind "$fake_logind"
    start_session_bus
    start_fake_idle_monitor "$fake_idle" gnome
    start_program_clock_file "2002-03-05 15:40:10"
    wait_window "$title"
    sleep 2 # the program listens to the buses once its window is up
    # No input from 15:40:10 for 16 minutes, then an input.
    walk_clock "2002-03-05 15:56:30" "2002-03-05 15:40:10"
    set_idle 0
    wait_window "$break_box"
    expect_breaks "15:40|15:56|Pryč"
    press "$window" Return # "OK": the break stands
    "$xwindow" gone "$break_box" 5000 || fail "the break's box stayed after OK"
    # The screen locked for 16 minutes.
    walk_clock "2002-03-05 15:57:20"
    lock_session
    walk_clock "2002-03-05 16:13:40"
    unlock_session
    wait_window "$break_box"
    expect_breaks "15:40|15:56|Pryč" "15:57|16:13|Pryč"
    press "$window" Tab space # "Byla to práce"
    "$xwindow" gone "$break_box" 5000 || fail "the break's box stayed after Byla to práce"
    expect_breaks "15:40|15:56|Pryč"
    # The end moved by the break that stands: 16:18, not 16:02.
    walk_clock "2002-03-05 16:17:20"
    if "$xwindow" absent "$question" 1500; then :; else fail "the end question came before 16:18"; fi
    walk_clock "2002-03-05 16:18:30"
    wait_window "$question"
    kill -TERM "$app_pid"
    expect_exit
    # The presence 8:46, the work 8:30: no overtime.
    expect_rows "$day|05.03.2002 07:32:00|05.03.2002 16:18:00|08:46:00|00:00:00"
    ;;
breaks-kde)
    # KDE's idle time and screen saver on a private session bus, without logind: the screen
    # saver's start right after a break of no input makes it one with it.
    write_settings "05.03.2002 07:32"
    start_session_bus
    start_fake_idle_monitor "$fake_idle" kde
    start_program_clock_file "2002-03-05 10:00:10"
    wait_window "$title"
    main_window=$window
    sleep 2
    walk_clock "2002-03-05 10:16:30" "2002-03-05 10:00:10"
    set_idle 0
    wait_window "$break_box"
    expect_breaks "10:00|10:16|Pryč"
    screen_saver_active true
    walk_clock "2002-03-05 10:33:30"
    screen_saver_active false
    # The box of the grown break stands in the first one's place; F12 beside it ends the day.
    sleep 1.5
    expect_breaks "10:00|10:33|Pryč"
    press "$main_window" F12
    expect_exit
    expect_rows "$day|05.03.2002 07:32:00|05.03.2002 10:33:00|03:01:00|00:00:00"
    ;;
sleep-logind)
    # logind announces the sleep and the wake on the system bus (a private one, with a
    # stand-in logind). A tick every 30 s: the wake is the bus's news before any tick's.
    write_settings "05.03.2002 07:32"
    sed -i 's/^DOP=1$/DOP=30/' "$settings"
    start_system_bus
    start_fake_logind "$fake_logind"
    start_program_clock_file "2002-03-05 15:30:10"
    wait_window "$title"
    sleep 2 # the program listens to the bus once its window is up
    announce_sleep
    kill -STOP "$app_pid"
    move_clock_file "2002-03-06 07:45:10"
    announce_wake
    kill -CONT "$app_pid"
    wait_records 1
    wait_day 06.03.2002
    press "$window" F12
    expect_exit
    expect_rows "$day|05.03.2002 07:32:00|05.03.2002 15:30:00|07:58:00|00:00:00" \
        "03 Březen|06.03.2002 00:00:00|St|06.03.2002 07:32:00|06.03.2002 07:45:00|00:13:00|00:00:00"
    ;;
*)
    fail "unknown case"
    ;;
esac

# Where the settings could not be written, there is nothing recorded in them to check.
[ -n "${exit_settings_unchecked:-}" ] || expect_recorded_settings
expect_titles
echo "PASS ($case_name)"
