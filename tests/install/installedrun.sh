#!/usr/bin/env bash
# The program as its Debian package installs it, run by an ordinary user under a private Xvfb:
# the package's files unpacked into a folder that user cannot write, the user nobody with a
# home of its own.
# usage: installedrun.sh BUILD_FOLDER XWINDOW CASE   (CASE: installed | portable | earlier-waiting)
set -euo pipefail

build=$1
xwindow=$2
case_name=$3

work=$(mktemp -d "${TMPDIR:-/tmp}/tikovec-installed.XXXXXX")
# shellcheck source=../e2e/harness.sh
. "$(dirname "$0")/../e2e/harness.sh"

user=nobody
root="$work/root"
home="$work/home"
config="$home/.config"
data="$home/.local/share"
settings="$config/Tikovec/TK20.ini"
installed_database="$data/Tikovec/pd.mdb"
program="$root/usr/bin/tikovec"
opened="$home/opened"

fail() {
    echo "FAIL ($case_name): $*" >&2
    echo "--- program output" >&2
    cat "$work/program.log" >&2 2>/dev/null || true
    echo "--- files of $user" >&2
    find "$home" "$root/usr/bin" -path "$home/.cache" -prune -o -ls >&2 2>/dev/null || true
    exit 1
}

[ "$(id -u)" -eq 0 ] || fail "runs as root, to run the program as $user"

# The package's files, owned by root as dpkg leaves them.
cpack --config "$build/CPackConfig.cmake" -B "$work/package" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log" >&2; fail "cpack failed"; }
dpkg-deb -x "$work"/package/tikovec_*_*.deb "$root"
chmod 755 "$work" "$root"

# The user's own folders, and an opener that notes the document it is given.
mkdir -p "$config" "$data" "$home/runtime" "$home/tmp" "$work/opener"
chmod 700 "$home/runtime"
cat >"$work/opener/xdg-open" <<OPENER
#!/bin/sh
printf '%s\n' "\$1" >>"$opened"
OPENER
chmod 755 "$work/opener" "$work/opener/xdg-open"

# Runs $2... as the user, with its home and the search path that finds $1 first.
as_user() {
    local path_first=$1
    shift
    runuser -u "$user" -- env -i HOME="$home" XDG_CONFIG_HOME="$config" XDG_DATA_HOME="$data" \
        XDG_RUNTIME_DIR="$home/runtime" TMPDIR="$home/tmp" \
        DBUS_SESSION_BUS_ADDRESS="unix:path=$home/runtime/no-bus" \
        PATH="$work/opener:$path_first:/usr/bin:/bin" TZ=Europe/Prague LC_ALL=C.UTF-8 \
        ${ASAN_OPTIONS:+ASAN_OPTIONS="$ASAN_OPTIONS"} ${UBSAN_OPTIONS:+UBSAN_OPTIONS="$UBSAN_OPTIONS"} "$@"
}

# Starts the program $1 with its clock at $2; app_pid waits for it, program_pid is the program.
start_program() {
    rm -f "$home/pid"
    as_user "$(dirname "$1")" DISPLAY="$DISPLAY" QT_QPA_PLATFORM=xcb \
        LD_PRELOAD="$faketime_library" FAKETIME="@$2" FAKETIME_DONT_FAKE_MONOTONIC=1 \
        sh -c 'echo $$ >"$0"; exec "$1"' "$home/pid" "$1" >>"$work/program.log" 2>&1 &
    app_pid=$!
    for _ in $(seq 100); do
        [ -s "$home/pid" ] && break
        sleep 0.1
    done
    program_pid=$(cat "$home/pid" 2>/dev/null) || fail "the program did not start"
}

wait_window() {
    window=$("$xwindow" wait "$1" 20000) || fail "no window \"$1\" within 20 s"
}

# A day of the program $1 started at $2 and ended by the system.
day_ended_by_sigterm() {
    start_program "$1" "$2"
    wait_window " Tikovec 2.0"
    kill -TERM "$program_pid"
    expect_exit
}

timesheet=" Výkaz pracovní doby – Březen 2002 :"

# From the overview $1: the month's timesheet, where "Tisk…" brings the window $2 ("Tisk
# výkazu", the system's print dialog, which the print module shows; "Výkaz pracovní doby :",
# the box that says the module cannot be used), closed again by Escape, and the timesheet too.
print_from_timesheet() {
    press "$1" ctrl+p
    wait_window "$timesheet"
    local sheet=$window
    press "$sheet" alt+t
    wait_window "$2"
    press "$window" Escape
    "$xwindow" gone "$2" 5000 || fail "\"$2\" stayed"
    press "$sheet" alt+z
    "$xwindow" gone "$timesheet" 5000 || fail "the timesheet stayed"
}

# The records of the database $1 as date|arrival|departure, in the order of their dates.
rows_of() {
    [ -f "$1" ] || fail "no database $1"
    sqlite3 -readonly -separator '|' "$1" "
        SELECT strftime('%d.%m.%Y', polDat + 2415018.5),
               strftime('%H:%M', polPCas + 2415018.5), strftime('%H:%M', polOCas + 2415018.5)
        FROM tabPd ORDER BY polDat, polOCas" || fail "tabPd of $1 cannot be read"
}

expect_rows() {
    local database=$1 rows expected
    shift
    rows=$(rows_of "$database")
    expected=$(printf '%s\n' "$@")
    [ "$rows" = "$expected" ] || fail "$database holds
$rows
expected
$expected"
}

# A waiting record as an earlier run wrote it: date $2 (days since 30.12.1899), weekday $3,
# 07:30 to 16:00.
wait_record() {
    mkdir -p "$(dirname "$1")"
    printf '{"polMes":"03 Březen","polDat":%s,"polDen":"%s","polPCas":%s.3125,"polOCas":%s.6666666666667,"polDpd":0.3541666666667,"polPre":0}\n' \
        "$2" "$3" "$2" "$2" >>"$1"
}

start_xvfb
# Mode P: each start is the arrival; the timesheet's name is known.
write_prepared_settings "$settings" 1 "05.03.2002 07:32"
sed -i 's/^\[Ns\]$/&\nZAM=Jana Novakova/' "$settings"

case "$case_name" in
installed)
    chown -R "$user" "$home"
    day_ended_by_sigterm "$program" "2002-03-05 15:30:10"
    expect_rows "$installed_database" "05.03.2002|15:30|15:30"
    [ ! -e "$config/Tikovec/pd.mdb.pending" ] || fail "the day waits beside the settings"

    # The next start lists the day in the overview and opens the installed help.
    start_program "$program" "2002-03-05 15:45:10"
    wait_window " Tikovec 2.0"
    main=$window
    # The running clock carries neither the printer support nor an image plugin.
    carried=$(grep -E -o '[^/]*(PrintSupport|imageformats/)[^/ ]*' "/proc/$program_pid/maps" | sort -u || true)
    [ -z "$carried" ] || fail "the running clock has loaded $carried"
    press "$main" F4
    wait_window " Přehled pracovní doby :"
    press "$main" alt+o Return
    for _ in $(seq 100); do
        [ -s "$opened" ] && break
        sleep 0.1
    done
    [ -s "$opened" ] || fail "\"Nápověda\" opened nothing"
    [ "$(sed 's|^file://||' "$opened")" = "$root/usr/share/tikovec/ridez_PD.htm" ] ||
        fail "\"Nápověda\" opened $(cat "$opened")"
    # The installed print module is found from usr/bin.
    print_from_timesheet "$window" "Tisk výkazu"
    press "$main" F12
    expect_exit
    expect_rows "$installed_database" "05.03.2002|15:30|15:30" "05.03.2002|15:45|15:45"

    paths=$(as_user "$root/usr/bin" tikovec --paths) || fail "--paths failed"
    echo "$paths"
    [ "$paths" = "Nastavení: $settings
Záznamy: $installed_database
Nápověda: $root/usr/share/tikovec/ridez_PD.htm" ] || fail "--paths printed
$paths"
    # The installed tree is as the package left it.
    [ -z "$(find "$root" -newer "$work/cpack.log" -not -type d)" ] ||
        fail "the program wrote into the installed tree"
    ;;
portable)
    # A copy in a folder of the user's own keeps its records beside itself.
    mkdir -p "$home/Tikovec"
    cp "$program" "$root/usr/share/tikovec/ridez_PD.htm" "$home/Tikovec/"
    chown -R "$user" "$home"
    day_ended_by_sigterm "$home/Tikovec/tikovec" "2002-03-05 15:30:10"
    expect_rows "$home/Tikovec/pd.mdb" "05.03.2002|15:30|15:30"
    [ ! -e "$data/Tikovec" ] || fail "the portable copy made $data/Tikovec"
    paths=$(as_user /nowhere "$home/Tikovec/tikovec" --paths) || fail "--paths failed"
    [ "$paths" = "Nastavení: $settings
Záznamy: $home/Tikovec/pd.mdb
Nápověda: $home/Tikovec/ridez_PD.htm" ] || fail "--paths printed
$paths"
    # Without the print module beside it the copy says so; copied beside it, it prints.
    start_program "$home/Tikovec/tikovec" "2002-03-05 15:45:10"
    wait_window " Tikovec 2.0"
    main=$window
    press "$main" F4
    wait_window " Přehled pracovní doby :"
    overview=$window
    print_from_timesheet "$overview" "Výkaz pracovní doby :"
    cp "$root/usr/lib/$(gcc -print-multiarch)/tikovec/tikovec-print.so" "$home/Tikovec/"
    print_from_timesheet "$overview" "Tisk výkazu"
    press "$main" F12
    expect_exit
    ;;
earlier-waiting)
    # An earlier installed run could write neither beside the program nor a database: its
    # departures wait beside the settings, and one waits beside the program, where no one may
    # move it.
    wait_record "$config/Tikovec/pd.mdb.pending" 37319 Po
    wait_record "$root/usr/bin/pd.mdb.pending" 37316 Pá
    chown -R "$user" "$home"
    day_ended_by_sigterm "$program" "2002-03-05 15:30:10"
    expect_rows "$installed_database" "01.03.2002|07:30|16:00" "04.03.2002|07:30|16:00" \
        "05.03.2002|15:30|15:30"
    [ ! -e "$config/Tikovec/pd.mdb.pending" ] || fail "the waiting file beside the settings stayed"
    # Once: the next start takes nothing in again.
    day_ended_by_sigterm "$program" "2002-03-05 15:45:10"
    expect_rows "$installed_database" "01.03.2002|07:30|16:00" "04.03.2002|07:30|16:00" \
        "05.03.2002|15:30|15:30" "05.03.2002|15:45|15:45"
    ;;
*)
    fail "unknown case"
    ;;
esac
echo "PASS ($case_name)"
