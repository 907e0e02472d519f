#!/usr/bin/env bash
# The real program in a Wayland session: a headless Weston, with XWayland or without it.
# With XWayland the program must run on X11 (its window on the XWayland display, no Wayland
# plugin loaded, no box); without it natively, saying once that windows cannot be placed.
# Either way SIGTERM ends it with 0 and the day's record in pd.mdb beside it.
# usage: wayland.sh PROGRAM CASE   (CASE: xwayland | native)
set -euo pipefail

program=$1
case_name=$2

work=$(mktemp -d "${TMPDIR:-/tmp}/tikovec-wayland.XXXXXX")
# shellcheck source=harness.sh
. "$(dirname "$0")/harness.sh"

weston_pid=""
stop_weston() {
    if [ -n "$app_pid" ]; then kill -KILL "$app_pid" 2>/dev/null || true; fi
    app_pid=""
    if [ -n "$weston_pid" ]; then
        kill "$weston_pid" 2>/dev/null || true
        wait "$weston_pid" 2>/dev/null || true
    fi
    cleanup
}
trap stop_weston EXIT

database="$work/program/pd.mdb"
settings="$work/config/Tikovec/TK20.ini"
socket="tikovec-$$"
title=" Tikovec 2.0"
notice="Umístění oken :"

fail() {
    echo "FAIL ($case_name): $*" >&2
    echo "--- weston" >&2; cat "$work/weston.log" >&2 2>/dev/null || true
    echo "--- program output" >&2
    grep -av '^\[' "$work/program.log" >&2 2>/dev/null || true
    exit 1
}

mkdir -p "$work/program" "$work/config" "$work/tmp" "$work/runtime"
chmod 700 "$work/runtime"
cp "$program" "$work/program/tikovec"
write_prepared_settings "$settings" 1 "05.03.2002 07:32"

xwayland=()
[ "$case_name" = xwayland ] && xwayland=(--xwayland)
XDG_RUNTIME_DIR="$work/runtime" XDG_CONFIG_HOME="$work/config" \
    weston --backend=headless-backend.so --use-pixman --socket="$socket" --width=1280 \
    --height=1024 --idle-time=0 "${xwayland[@]}" --log="$work/weston.log" \
    >"$work/weston.out" 2>&1 &
weston_pid=$!
for _ in $(seq 100); do
    [ -S "$work/runtime/$socket" ] && break
    kill -0 "$weston_pid" 2>/dev/null || fail "weston ended at its start"
    sleep 0.1
done
[ -S "$work/runtime/$socket" ] || fail "weston made no socket within 10 s"

unset DISPLAY QT_QPA_PLATFORM
if [ "$case_name" = xwayland ]; then
    # Weston names the display once XWayland listens; the server itself starts on demand.
    for _ in $(seq 100); do
        DISPLAY=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$work/weston.log")
        [ -n "$DISPLAY" ] && break
        sleep 0.1
    done
    [ -n "$DISPLAY" ] || fail "weston started no XWayland"
    export DISPLAY
fi

# WAYLAND_DEBUG writes the client's requests, titles included, to the program's output.
XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime" TMPDIR="$work/tmp" \
    WAYLAND_DISPLAY="$socket" WAYLAND_DEBUG=client TZ=Europe/Prague LC_ALL=C.UTF-8 \
    LD_PRELOAD="$faketime_library" FAKETIME="@2002-03-05 15:30:10" FAKETIME_DONT_FAKE_MONOTONIC=1 \
    "$work/program/tikovec" >"$work/program.log" 2>&1 &
app_pid=$!

wayland_title() {
    grep -aqF "set_title(\"$1\")" "$work/program.log"
}

case "$case_name" in
xwayland)
    window=""
    for _ in $(seq 100); do
        window=$(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null | head -n1) || true
        [ -n "$window" ] && break
        sleep 0.2
    done
    [ -n "$window" ] || fail "no window \"$title\" on the XWayland display $DISPLAY within 20 s"
    [ "$(xdotool getwindowpid "$window")" = "$app_pid" ] || fail "the window is not the program's"
    if grep -q 'libqwayland' "/proc/$app_pid/maps"; then fail "the Wayland plugin is loaded"; fi
    sleep 1
    if [ -n "$(xdotool search --name "^$notice\$" 2>/dev/null)" ] || wayland_title "$notice"; then
        fail "the box about placement came on X11"
    fi
    ;;
native)
    for _ in $(seq 100); do
        wayland_title "$notice" && break
        sleep 0.2
    done
    wayland_title "$title" || fail "no Wayland window \"$title\""
    wayland_title "$notice" || fail "no box \"$notice\" within 20 s"
    [ "$(grep -acF "set_title(\"$notice\")" "$work/program.log")" = 1 ] ||
        fail "the box about placement came more than once"
    ;;
*)
    fail "unknown case"
    ;;
esac

# The box may still stand: a shutdown must not wait for it.
kill -TERM "$app_pid"
expect_exit
[ -f "$database" ] || fail "no pd.mdb beside the program"
rows=$(sqlite3 -readonly -separator '|' "$database" "
    SELECT polMes, strftime('%d.%m.%Y %H:%M', polOCas + 2415018.5) FROM tabPd")
[ "$rows" = "03 Březen|05.03.2002 15:30" ] || fail "tabPd holds \"$rows\""
echo "PASS ($case_name)"
