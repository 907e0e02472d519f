#!/usr/bin/env bash
# The start-up ratio measured from outside: xev watches the root window's children, and the
# time runs from the fork of each program to the MapNotify of its titled window.
#   outside.sh PROGRAM BARE_WINDOW PAIRS   (DISPLAY and the rest of the environment as set)
# Prints one line per pair and then "ratio R" (the median of the pair ratios).
set -euo pipefail
program=$1 bare=$2 pairs=$3

coproc XEV { exec stdbuf -oL xev -root -event substructure; }
trap 'kill "$XEV_PID" 2>/dev/null || true' EXIT
sleep 0.5 # until xev has chosen its events

micros() { local t=$EPOCHREALTIME; echo "${t/[.,]/}"; }

# Starts $1 (title $2) and prints the milliseconds to its map; ends it by SIGTERM and waits.
measure() {
    local line window stamp start
    while read -r -t 0.05 -u "${XEV[0]}" line; do :; done # earlier runs' events
    start=$(micros)
    "$1" >/dev/null 2>&1 &
    local pid=$!
    while read -r -u "${XEV[0]}" line; do
        [[ $line == MapNotify* ]] || continue
        stamp=$(micros)
        read -r -u "${XEV[0]}" line
        window=${line#*window }
        window=${window%%,*}
        if xprop -id "$window" _NET_WM_NAME 2>/dev/null | grep -qF "= \"$2"; then
            break
        fi
    done
    sleep 0.3
    kill -TERM "$pid"
    wait "$pid" || true
    echo $(((stamp - start) / 10))
}

measure "$program" " Tikovec 2.0" >/dev/null
measure "$bare" "Bare window" >/dev/null
ratios=()
for ((i = 0; i < pairs; i++)); do
    a=$(measure "$program" " Tikovec 2.0")
    b=$(measure "$bare" "Bare window")
    r=$(awk -v a="$a" -v b="$b" 'BEGIN { printf "%.3f", a / b }')
    ratios+=("$r")
    awk -v a="$a" -v b="$b" -v r="$r" 'BEGIN { printf "pair %.2f ms %.2f ms %s\n", a / 100, b / 100, r }'
done
printf '%s\n' "${ratios[@]}" | sort -g | awk '{ v[NR] = $1 } END {
    m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
    printf "ratio %.3f\n", m }'
