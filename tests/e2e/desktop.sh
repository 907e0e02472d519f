#!/usr/bin/env bash
# The program's windows under a window manager (icewm) on a private Xvfb: where their frames
# stand, what the window manager is told about them, and how they come back. Each case reads
# the frames and the states from the X server.
# usage: desktop.sh PROGRAM XWINDOW CASE
set -euo pipefail

program=$1
xwindow=$2
case_name=$3

work=$(mktemp -d "${TMPDIR:-/tmp}/tikovec-desktop.XXXXXX")
# shellcheck source=harness.sh
. "$(dirname "$0")/harness.sh"

settings="$work/config/Tikovec/TK20.ini"

fail() {
    echo "FAIL ($case_name): $*" >&2
    echo "--- program output" >&2
    cat "$work/program.log" >&2 2>/dev/null || true
    exit 1
}

start_program() {
    XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime" TMPDIR="$work/tmp" \
        TZ=Europe/Prague LC_ALL=C.UTF-8 QT_QPA_PLATFORM=xcb \
        LD_PRELOAD="$faketime_library" FAKETIME="@$1" FAKETIME_DONT_FAKE_MONOTONIC=1 \
        "$work/program/tikovec" >>"$work/program.log" 2>&1 &
    app_pid=$!
}

wait_window() {
    window=$("$xwindow" wait "$1" 20000) || fail "no window \"$1\" within 20 s"
}

screen_width=1280
screen_height=1024

# The frame of window $1 (named $2 in messages) lies wholly on the screen, and the window
# manager has framed it (a title bar above the window).
expect_frame_on_screen() {
    local x y w h
    # The frame settles a moment after the window shows.
    sleep 0.5
    read -r x y w h <<<"$("$xwindow" frame "$1")"
    [ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $((x + w)) -le $screen_width ] &&
        [ $((y + h)) -le $screen_height ] ||
        fail "the frame of \"$2\" is at $x,$y ${w}x$h, off the ${screen_width}x$screen_height screen"
}

# Window $1 is shown normally: not iconic, not hidden.
expect_normal() {
    local state=""
    for _ in $(seq 50); do
        state=$("$xwindow" wmstate "$1")
        [ "$state" = 1 ] && ! "$xwindow" states "$1" | grep -qx _NET_WM_STATE_HIDDEN && return
        sleep 0.1
    done
    fail "\"$2\" was not restored (WM_STATE $state, states: $("$xwindow" states "$1" | xargs))"
}

expect_iconic() {
    for _ in $(seq 50); do
        [ "$("$xwindow" wmstate "$1")" = 3 ] && return
        sleep 0.1
    done
    fail "\"$2\" could not be minimised"
}

# Window $1 stays out of the task bar and the pager and carries the program's icon.
expect_kept_out() {
    local states
    for _ in $(seq 30); do
        states=$("$xwindow" states "$1")
        grep -qx _NET_WM_STATE_SKIP_TASKBAR <<<"$states" &&
            grep -qx _NET_WM_STATE_SKIP_PAGER <<<"$states" && break
        sleep 0.1
    done
    grep -qx _NET_WM_STATE_SKIP_TASKBAR <<<"$states" &&
        grep -qx _NET_WM_STATE_SKIP_PAGER <<<"$states" ||
        fail "\"$2\" is not kept out of the task bar and pager (states: $(xargs <<<"$states"))"
    [ "$("$xwindow" icons "$1")" -gt 0 ] || fail "\"$2\" has no icon"
}

# Opens a menu of window $1 with $2 and picks an entry with the keys after it; the menu
# needs a moment to come up.
menu() {
    local window=$1 opener=$2
    shift 2
    press "$window" "$opener"
    sleep 0.5
    local key
    for key in "$@"; do
        timeout 10 xdotool key "$key" || fail "could not type $key"
        sleep 0.2
    done
}

# Waits up to 10 s for the window titled $1 to go.
expect_gone() {
    for _ in $(seq 50); do
        "$xwindow" absent "$1" 200 2>/dev/null && return
    done
    fail "\"$1\" stayed"
}

expect_running() {
    kill -0 "$app_pid" 2>/dev/null || fail "the program ended"
}

# The free area of the screen, the task bar's excluded, as the window manager tells it.
work_area() {
    xprop -root _NET_WORKAREA | sed 's/.*= //; s/,//g' | cut -d' ' -f1-4
}

# The frame of window $1 (named $2) lies wholly in the free area, and a screenshot of it is
# kept in $shots when the case keeps them.
expect_frame_in_work_area() {
    local x y w h ax ay aw ah
    sleep 0.5
    read -r x y w h <<<"$("$xwindow" frame "$1")"
    read -r ax ay aw ah <<<"$(work_area)"
    [ "$x" -ge "$ax" ] && [ "$y" -ge "$ay" ] && [ $((x + w)) -le $((ax + aw)) ] &&
        [ $((y + h)) -le $((ay + ah)) ] ||
        fail "the frame of \"$2\" is at $x,$y ${w}x$h, beyond the free area $ax,$ay ${aw}x$ah"
    echo "\"$2\": $x,$y ${w}x$h within $ax,$ay ${aw}x$ah"
}

if [ "$case_name" = twice-the-scale ]; then
    # A 1920x1080 screen at twice the scale: 960x540 to lay the windows out in.
    xvfb_screen=1920x1080x24
    screen_width=1920
    screen_height=1080
    export QT_SCALE_FACTOR=2
fi

mkdir -p "$work/program" "$work/config" "$work/tmp" "$work/runtime" "$work/home"
chmod 700 "$work/runtime"
cp "$program" "$work/program/tikovec"
write_prepared_settings "$settings" 2 "05.03.2002 07:32"
start_xvfb
start_window_manager

title=" Tikovec 2.0"
start_program "2002-03-05 10:00:10"
wait_window "$title"
main=$window

case "$case_name" in
placement)
    # In the top-right corner, the whole frame on the screen, a pixel from the edge.
    expect_frame_on_screen "$main" "$title"
    read -r x _ w _ <<<"$("$xwindow" frame "$main")"
    [ $((x + w)) -ge $((screen_width - 2)) ] || fail "the main window's frame ends at $((x + w))"
    ;;
boxes)
    # Boxes over the main window at the top edge: the whole frame, title bar and all.
    menu "$main" alt+o Down Return
    wait_window "About programm :"
    expect_frame_on_screen "$window" "the version box"
    press "$window" Return
    press "$main" F2
    wait_window " Opravit dnešní začátek PD :"
    expect_frame_on_screen "$window" "the F2 box"
    # The arrival as it stands, taken again.
    press "$window" Return
    expect_gone " Opravit dnešní začátek PD :"
    press "$main" F4
    wait_window " Přehled pracovní doby :"
    menu "$window" alt+s Return
    wait_window "Nastavte vlastní parametry"
    box=$window
    expect_frame_on_screen "$box" "the plan box"
    # The whole title fits the frame: the window manager cuts a title only when it must.
    read -r _ _ w _ <<<"$("$xwindow" frame "$box")"
    [ "$w" -ge 600 ] || fail "the plan box is only $w px wide for its title"
    ;;
restore)
    # F4 and F5 bring their minimised window back (the settings dialog cannot be minimised).
    for step in "F4| Přehled pracovní doby :" "F5| Kalendář"; do
        key=${step%%|*}
        name=${step#*|}
        press "$main" "$key"
        wait_window "$name"
        companion=$window
        "$xwindow" minimize "$companion" || fail "\"$name\" could not be minimised"
        expect_iconic "$companion" "$name"
        press "$main" "$key"
        expect_normal "$companion" "$name"
        "$xwindow" close "$companion"
        expect_gone "$name"
    done
    ;;
task-bar)
    expect_kept_out "$main" "$title"
    press "$main" F6
    wait_window "Minimalní PD"
    strip=$window
    expect_kept_out "$strip" "Minimalní PD"
    # Back from the strip, shown again: the window manager forgot the states at the hide.
    timeout 10 xdotool mousemove --window "$strip" 5 5 click 1
    expect_gone "Minimalní PD"
    wait_window "$title"
    expect_kept_out "$window" "$title, back from the strip"
    ;;
second-start-hidden)
    # The strip closed by the window manager leaves the main window hidden: a second start
    # shows it again.
    press "$main" F6
    wait_window "Minimalní PD"
    "$xwindow" close "$window"
    expect_gone "Minimalní PD"
    "$xwindow" absent "$title" 500 || fail "the main window showed by itself"
    first_pid=$app_pid
    start_program "2002-03-05 10:01:10"
    expect_exit
    app_pid=$first_pid
    wait_window "$title"
    expect_normal "$window" "$title"
    ;;
twice-the-scale)
    # Every window of the program fits the free area; the calendar of a 31-day month first.
    expect_frame_in_work_area "$main" "$title"
    press "$main" F5
    wait_window " Kalendář 2002 :"
    expect_frame_in_work_area "$window" "the calendar of March"
    press "$main" F1
    wait_window " Nastavení vlastních parametrů :"
    expect_frame_in_work_area "$window" "the settings dialog"
    "$xwindow" close "$window"
    expect_gone " Nastavení vlastních parametrů :"
    press "$main" F2
    wait_window " Opravit dnešní začátek PD :"
    expect_frame_in_work_area "$window" "the F2 box"
    # The arrival as it stands, taken again.
    press "$window" Return
    expect_gone " Opravit dnešní začátek PD :"
    menu "$main" alt+o Down Return
    wait_window "About programm :"
    expect_frame_in_work_area "$window" "the version box"
    press "$window" Return
    expect_gone "About programm :"
    press "$main" F6
    wait_window "Minimalní PD"
    expect_frame_in_work_area "$window" "the mini strip"
    timeout 10 xdotool mousemove --window "$window" 5 5 click 1
    expect_gone "Minimalní PD"
    wait_window "$title"
    main=$window
    press "$main" F4
    wait_window " Přehled pracovní doby :"
    overview=$window
    # Placed before its first show, when it has no frame yet: the main window's stands for it.
    expect_frame_in_work_area "$overview" "the overview"
    press "$overview" ctrl+g
    wait_window " Graf pracovní doby :"
    expect_frame_in_work_area "$window" "the month's picture"
    "$xwindow" close "$window"
    expect_gone " Graf pracovní doby :"
    menu "$overview" alt+s Return
    wait_window "Nastavte vlastní parametry"
    expect_frame_in_work_area "$window" "the plan box"
    ;;
*)
    fail "unknown case"
    ;;
esac

expect_running
echo "PASS ($case_name)"
