#!/usr/bin/env bash
# The clock file of tests/e2e/harness.sh, end to end without the program: a reader started by
# start_program_clock_file is stopped, the file moved four hours on, and continued; its wall
# clock goes on from the new time while its monotonic and boot clocks stay real. It also
# starts in the autumn's doubled hour and runs across the switch.
# usage: clockfile.sh CLOCK_READER
set -euo pipefail

reader=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/tikovec-clockfile.XXXXXX")
# shellcheck source=../e2e/harness.sh
. "$(cd "$(dirname "$0")" && pwd)/../e2e/harness.sh"

fail() {
    echo "FAIL (clock file): $*" >&2
    echo "--- clock file: $(cat "$work/clock" 2>/dev/null)" >&2
    echo "--- readings" >&2
    cat "$work/program.log" >&2 || true
    exit 1
}

# Prints the fields of the first reading whose wall clock is at least $1 ms, and of the one
# before it: "wall_before mono_before boot_before wall mono boot".
around() {
    awk -v at="$1" '$2 >= at { print previous, $2, $3, $4; found = 1; exit }
        { previous = $2 " " $3 " " $4 } END { exit !found }' "$work/program.log"
}

ms() { echo $(($(TZ=Europe/Prague date -d "$1" +%s) * 1000)); }

stop_reader() {
    kill "$app_pid"
    wait "$app_pid" 2>/dev/null || true
    app_pid=""
}

start_program_clock_file "2002-03-05 16:01:50" "$reader"
sleep 1
kill -STOP "$app_pid"
move_clock_file "2002-03-05 20:01:50"
sleep 1.5
kill -CONT "$app_pid"
sleep 1
fields=$(around "$(ms "2002-03-05 20:01:49")") || fail "the clock never read the new time"
# shellcheck disable=SC2086
set -- $fields
(($1 >= $(ms "2002-03-05 16:01:50") && $1 < $(ms "2002-03-05 16:01:53"))) ||
    fail "before the stop the clock read $1, not about 16:01:50"
(($4 >= $(ms "2002-03-05 20:01:50") - 5 && $4 < $(ms "2002-03-05 20:01:50") + 300)) ||
    fail "after SIGCONT the clock read $4, not 20:01:50"
mono_jump=$(($5 - $2)) boot_jump=$(($6 - $3))
((mono_jump >= 1500 && mono_jump < 5000)) || fail "the monotonic clock moved $mono_jump ms"
((boot_jump >= mono_jump - 50 && boot_jump <= mono_jump + 50)) ||
    fail "the boot clock moved $boot_jump ms beside the monotonic $mono_jump"
read -r _ wall mono _ < <(tail -n1 "$work/program.log")
ran=$((wall - $4 - (mono - $5)))
((ran > -50 && ran < 50)) || fail "after the move the wall clock ran $ran ms apart from the monotonic"

# From the time the file holds, while the reader runs.
move_clock_file +3600
sleep 0.5
around "$(ms "2002-03-05 21:01:49")" >/dev/null || fail "+3600 did not move the clock an hour on"
stop_reader

: >"$work/program.log"
start_program_clock_file "2026-10-25 02:59:59 CEST" "$reader"
sleep 1.5
grep -q '^2026-10-25T02:59:59\.[0-9]*+02:00 ' "$work/program.log" ||
    fail "the start in the doubled hour is not 02:59:59 of summer time"
grep -q '^2026-10-25T02:00:0[0-9]\.[0-9]*+01:00 ' "$work/program.log" ||
    fail "the clock did not run on across the switch into winter time"
stop_reader
echo "the clock file moves the wall clock on and leaves monotonic time real"
