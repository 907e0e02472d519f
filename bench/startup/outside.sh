#!/usr/bin/env bash
# The start-up ratios measured from outside: xev watches the root window's children, and the
# time runs from the fork of each program to the MapNotify of its titled window, and on to
# the first xwd picture of that window that holds more than one colour (until its first frame
# a window shows the display's root, of one colour).
#   outside.sh PROGRAM BARE_WINDOW PAIRS [--settings FROM TO] [--bare-argument ARG]...
#   (DISPLAY and the rest of the environment as set)
# --settings copies FROM over TO before each start of the program, so that every start finds
# the same settings; each --bare-argument is given to the bare window.
# Prints one line per pair and then "map ratio R" and "paint ratio R" (the medians of the
# pair ratios).
set -euo pipefail
program=$1 bare=$2 pairs=$3
shift 3
settings_from="" settings_to="" bare_arguments=()
while (($#)); do
    case $1 in
    --settings) settings_from=$2 settings_to=$3 && shift 3 ;;
    --bare-argument) bare_arguments+=("$2") && shift 2 ;;
    *) echo "outside.sh: unknown option $1" >&2 && exit 2 ;;
    esac
done

picture=$(mktemp "${TMPDIR:-/tmp}/outside.XXXXXX.xwd")
coproc XEV { exec stdbuf -oL xev -root -event substructure; }
trap 'kill "$XEV_PID" 2>/dev/null || true; rm -f "$picture"' EXIT
sleep 0.5 # until xev has chosen its events

# Sets the variable $1 to the microseconds of the wall clock, without a subshell's fork.
now() {
    local t=$EPOCHREALTIME
    printf -v "$1" '%s' "${t/[.,]/}"
}

# Takes a picture of the window $1 and sets shot to the moment it was taken; succeeds when
# it holds more than one colour: when its pixels differ from themselves shifted by one
# pixel. They follow the header (its size first, big-endian) and the colour entries (12
# bytes each, their count at byte 76), which stay the same for one window.
pixels_of="" offset=0 step=4
painted() {
    xwd -silent -id "$1" -out "$picture" 2>/dev/null || return 1
    now shot
    if [ "$pixels_of" != "$1" ]; then
        local fields
        read -r -a fields < <(od --endian=big -An -tu4 -w80 -N80 "$picture")
        offset=$((fields[0] + fields[19] * 12)) step=$((fields[11] / 8)) pixels_of=$1
    fi
    # Pixels all of one colour run the shifted copy to its end ("EOF" on standard error).
    local differ
    differ=$(LC_ALL=C cmp -i "$offset:$((offset + step))" "$picture" "$picture" 2>/dev/null)
    [[ $differ == *differ* ]]
}

# Starts $2... (title $1) and prints the hundredths of milliseconds to its map and to its first
# painted frame; ends it by SIGTERM and waits. The first picture is taken before the title is
# read, as the frame may follow the map within milliseconds.
measure() {
    local title=$1 line window mapped shown="" start
    shift
    while read -r -t 0.05 -u "${XEV[0]}" line; do :; done # earlier runs' events
    if [ -n "$settings_from" ] && [ "$1" = "$program" ]; then cp "$settings_from" "$settings_to"; fi
    now start
    "$@" >/dev/null 2>&1 &
    local pid=$!
    while read -r -u "${XEV[0]}" line; do
        [[ $line == MapNotify* ]] || continue
        now mapped
        read -r -u "${XEV[0]}" line
        window=${line#*window }
        window=${window%%,*}
        if painted "$window"; then shown=$shot; else shown=""; fi
        if xprop -id "$window" _NET_WM_NAME 2>/dev/null | grep -qF "= \"$title"; then
            break
        fi
    done
    while [ -z "$shown" ]; do
        if painted "$window"; then shown=$shot; fi
        now shot
        ((shot - start < 30000000)) || { echo "no frame from $1 within 30 s" >&2; exit 1; }
    done
    sleep 0.3
    kill -TERM "$pid"
    wait "$pid" || true
    echo "$(((mapped - start) / 10)) $(((shown - start) / 10))"
}

median() {
    printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END {
        printf "%.3f\n", NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

measure " Tikovec 2.0" "$program" >/dev/null
measure "Bare window" "$bare" "${bare_arguments[@]}" >/dev/null
map_ratios=() paint_ratios=()
for ((i = 0; i < pairs; i++)); do
    a=$(measure " Tikovec 2.0" "$program")
    b=$(measure "Bare window" "$bare" "${bare_arguments[@]}")
    read -r a_map a_paint <<<"$a"
    read -r b_map b_paint <<<"$b"
    map_ratios+=("$(awk -v a="$a_map" -v b="$b_map" 'BEGIN { printf "%.3f", a / b }')")
    paint_ratios+=("$(awk -v a="$a_paint" -v b="$b_paint" 'BEGIN { printf "%.3f", a / b }')")
    awk -v a="$a_map" -v b="$b_map" -v c="$a_paint" -v d="$b_paint" 'BEGIN {
        printf "pair map %.2f ms %.2f ms, paint %.2f ms %.2f ms\n", a / 100, b / 100, c / 100, d / 100 }'
done
echo "map ratio $(median "${map_ratios[@]}")"
echo "paint ratio $(median "${paint_ratios[@]}")"
