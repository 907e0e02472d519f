# The pieces every run of the real program under a private Xvfb shares; sourced by the
# scripts that drive it. The sourcing script sets work (its folder), keeps the pids in
# xvfb_pid and app_pid, and defines fail.

# A build with sanitizers names their runtime in TIKOVEC_PRELOAD_FIRST: it must be loaded
# before libfaketime.
faketime_library="${TIKOVEC_PRELOAD_FIRST:+$TIKOVEC_PRELOAD_FIRST:}/usr/lib/x86_64-linux-gnu/faketime/libfaketimeMT.so.1"
xvfb_pid=""
app_pid=""
system_bus_pid=""
fake_logind_pid=""
session_bus_pid=""
accessibility_pid=""
fake_idle_pid=""

cleanup() {
    if [ -n "$app_pid" ]; then kill -KILL "$app_pid" 2>/dev/null || true; fi
    if [ -n "$xvfb_pid" ]; then
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
    fi
    stop_system_bus
    stop_processes "$fake_idle_pid" "$accessibility_pid" "$session_bus_pid"
    rm -rf "$work"
}
trap cleanup EXIT

# The screen is 1280x1024 unless xvfb_screen says otherwise ("1920x1080x24").
start_xvfb() {
    Xvfb -displayfd 3 -nolisten tcp -screen 0 "${xvfb_screen:-1280x1024x24}" 3>"$work/display" 2>"$work/xvfb.log" &
    xvfb_pid=$!
    for _ in $(seq 100); do
        if [ -s "$work/display" ]; then
            export DISPLAY=":$(head -n1 "$work/display")"
            return
        fi
        sleep 0.1
    done
    cat "$work/xvfb.log" >&2
    fail "Xvfb did not start"
}

# A window manager (icewm) on the display, with a home of its own in $work/home.
start_window_manager() {
    mkdir -p "$work/home"
    HOME="$work/home" icewm >"$work/icewm.log" 2>&1 &
    for _ in $(seq 100); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return
        sleep 0.1
    done
    cat "$work/icewm.log" >&2
    fail "icewm did not start"
}

# Gives the window $1 the keyboard focus, then types the keys $2...
press() {
    local window=$1
    shift
    timeout 10 xdotool windowfocus --sync "$window" key "$@" || fail "could not type $* into $window"
}

# Waits for the program to end and checks that it ended with 0.
expect_exit() {
    local state
    for _ in $(seq 150); do
        state=$(awk '{print $3}' "/proc/$app_pid/stat" 2>/dev/null || echo gone)
        [ "$state" = Z ] || [ "$state" = gone ] && break
        sleep 0.1
    done
    if [ "$state" != Z ] && [ "$state" != gone ]; then
        fail "the program is still running 15 s after the exit"
    fi
    local code=0
    wait "$app_pid" || code=$?
    app_pid=""
    [ "$code" -eq 0 ] || fail "the program exited with $code"
}

# Writes the prepared settings to the file $1: start mode $2 (ZAC), own arrival $3, a tick
# every second, every reminder at its default.
write_prepared_settings() {
    mkdir -p "$(dirname "$1")"
    cat >"$1" <<EOF
[Ns]
P\\V=Ano
DPD=08:30:00
POP=3
DOP=1
PRED=15
OBED=11:30:00
SVAC=09:30:00
VECE=17:00:00
ZAC=$2
JMN=Ne
VNS=09:15
VNST=Pozor ! Po 9:30 ztrácíte 0:30 min ze své PD !
POH=09:30
POH1=00:30
WIN=05.03.2002 07:32
PRG=05.03.2002 07:32
VLS=$3

[Mi]
Mi=0
EOF
}

# A system bus of the test's own: a dbus-daemon listening on a socket in $work, whose policy
# lets the fake logind own org.freedesktop.login1 and anyone send and receive. Exports
# DBUS_SYSTEM_BUS_ADDRESS, which QDBusConnection::systemBus() follows, so that the program
# and the fake started after it use this bus and never the machine's; cleanup stops it.
start_system_bus() {
    local LC_ALL=C socket="$work/system-bus" escaped
    # The bus address takes other bytes than these %-escaped; the configuration is XML.
    escaped=$(bus_escaped "$socket")
    cat >"$work/system-bus.conf" <<END
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>system</type>
  <listen>unix:path=$escaped</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow user="*"/>
    <allow own="org.freedesktop.login1"/>
    <allow send_destination="*"/>
    <allow receive_sender="*"/>
  </policy>
</busconfig>
END
    dbus-daemon --config-file="$work/system-bus.conf" --nofork --nopidfile --print-address=3 \
        3>"$work/system-bus.address" 2>"$work/system-bus.log" &
    system_bus_pid=$!
    for _ in $(seq 100); do
        if [ -s "$work/system-bus.address" ]; then
            DBUS_SYSTEM_BUS_ADDRESS=$(head -n1 "$work/system-bus.address")
            export DBUS_SYSTEM_BUS_ADDRESS
            return
        fi
        sleep 0.1
    done
    cat "$work/system-bus.log" >&2
    fail "the private system bus did not start"
}

# Starts the fake logind $1 (tests/support/fake_logind) on the private system bus and waits
# until it owns its name.
start_fake_logind() {
    [ -n "$system_bus_pid" ] || fail "start_fake_logind needs start_system_bus first"
    "$1" >"$work/fake-logind.out" 2>"$work/fake-logind.log" &
    fake_logind_pid=$!
    await_stand_in "$fake_logind_pid" fake-logind "the fake logind"
}

# Waits until the stand-in $1, writing $work/$2.out and $work/$2.log, says "ready" once it owns
# its bus name; fails naming it ($3) with its log if it ends or takes longer than 10 s.
await_stand_in() {
    for _ in $(seq 100); do
        grep -qx ready "$work/$2.out" && return
        kill -0 "$1" 2>/dev/null || break
        sleep 0.1
    done
    cat "$work/$2.log" >&2
    fail "$3 did not take its name"
}

# Has the fake logind emit PrepareForSleep(true) and returns once the bus has passed it on.
announce_sleep() {
    logind_announce USR1 sleep
}

# The same with PrepareForSleep(false), as logind says at the wake.
announce_wake() {
    logind_announce USR2 wake
}

logind_announce() {
    [ -n "$fake_logind_pid" ] || fail "announce_$2 needs start_fake_logind first"
    send_and_wait "$fake_logind_pid" "$1" "$work/fake-logind.out" "PrepareForSleep for the $2"
}

# Has the fake logind's session say LockedHint true (or false) with PropertiesChanged, and
# returns once the bus has passed it on.
lock_session() {
    [ -n "$fake_logind_pid" ] || fail "lock_session needs start_fake_logind first"
    send_and_wait "$fake_logind_pid" RTMIN "$work/fake-logind.out" "the session's lock"
}

unlock_session() {
    [ -n "$fake_logind_pid" ] || fail "unlock_session needs start_fake_logind first"
    send_and_wait "$fake_logind_pid" RTMIN+1 "$work/fake-logind.out" "the session's unlock"
}

# Sends the signal $2 to the stand-in $1 and waits until its output $3 says one more "sent".
send_and_wait() {
    local before
    before=$(grep -c "^sent " "$3" || true)
    kill -"$2" "$1" || fail "the stand-in that sends $4 is gone"
    for _ in $(seq 100); do
        [ "$(grep -c "^sent " "$3" || true)" -gt "$before" ] && return
        sleep 0.05
    done
    fail "the stand-in did not send $4"
}

stop_system_bus() {
    stop_processes "$fake_logind_pid" "$system_bus_pid"
    fake_logind_pid="" system_bus_pid=""
}

# Ends the processes $1... that this script started, and waits for them; empty ones are none.
stop_processes() {
    local pid
    for pid in "$@"; do
        if [ -n "$pid" ]; then
            kill "$pid" 2>/dev/null || true
            wait "$pid" 2>/dev/null || true
        fi
    done
}

# A session bus of the test's own: exports DBUS_SESSION_BUS_ADDRESS, so that the program and
# the stand-ins started after it use it and never the desktop's; cleanup stops it.
start_session_bus() {
    dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$work/session-bus.address" \
        2>"$work/session-bus.log" &
    session_bus_pid=$!
    for _ in $(seq 100); do
        [ -s "$work/session-bus.address" ] && break
        sleep 0.1
    done
    [ -s "$work/session-bus.address" ] || fail "the session bus did not start"
    DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$work/session-bus.address")
    export DBUS_SESSION_BUS_ADDRESS
}

# A session bus of the test's own, and on it the launcher of at-spi2-core's accessibility bus,
# through which a screen reader and the program find each other. Exports
# DBUS_SESSION_BUS_ADDRESS; cleanup stops both.
start_accessibility_bus() {
    start_session_bus
    /usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/accessibility.log" 2>&1 &
    accessibility_pid=$!
    for _ in $(seq 100); do
        dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
            >/dev/null 2>&1 && return
        sleep 0.1
    done
    cat "$work/accessibility.log" >&2
    fail "the accessibility bus did not start"
}

# Starts the stand-in idle monitor $1 (tests/support/fake_idle_monitor) as GNOME's ($2 gnome)
# or KDE's ($2 kde) on the private session bus, answering the idle time that set_idle sets.
start_fake_idle_monitor() {
    [ -n "$session_bus_pid" ] || fail "start_fake_idle_monitor needs start_session_bus first"
    set_idle 0
    "$1" "$2" "$work/idle-ms" >"$work/fake-idle.out" 2>"$work/fake-idle.log" &
    fake_idle_pid=$!
    await_stand_in "$fake_idle_pid" fake-idle "the fake idle monitor"
}

# The session's idle time from now on: $1 seconds since the last input.
set_idle() {
    printf '%s\n' "$(($1 * 1000))" >"$work/idle-ms.new"
    mv -f "$work/idle-ms.new" "$work/idle-ms"
}

# KDE's stand-in says ActiveChanged(true) or (false) and returns once the bus passed it on.
screen_saver_active() {
    [ -n "$fake_idle_pid" ] || fail "screen_saver_active needs start_fake_idle_monitor first"
    if [ "$1" = true ]; then
        send_and_wait "$fake_idle_pid" USR1 "$work/fake-idle.out" "the screen saver's start"
    else
        send_and_wait "$fake_idle_pid" USR2 "$work/fake-idle.out" "the screen saver's end"
    fi
}

# A path in a bus address: other bytes than these are %-escaped.
bus_escaped() {
    local LC_ALL=C path=$1 escaped="" i c
    for ((i = 0; i < ${#path}; i++)); do
        c=${path:i:1}
        if [[ $c == [-0-9A-Za-z_/.] ]]; then escaped+=$c; else escaped+=$(printf '%%%02x' "'$c"); fi
    done
    printf '%s' "$escaped"
}

# The clock file of start_program_clock_file: libfaketime reads it at every reading of the
# wall clock (FAKETIME_NO_CACHE=1), "@" and the seconds since the epoch (FAKETIME_FMT=%s,
# which leaves no hour of the autumn's switch ambiguous). When the text changes the clock
# starts at that second and runs on from there; monotonic and boot time stay real.
clock_file=""
clock_seconds=""

# Starts the program $2 (by default $work/program/tikovec) as start_program does, but with
# its wall clock read from the clock file, set to $1 ("2002-03-05 16:01:50" in Prague's
# time, or what date -d reads, such as "2026-10-25 02:30:00 CEST") and running on.
start_program_clock_file() {
    clock_file="$work/clock"
    move_clock_file "$1"
    env -u FAKETIME XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime" TMPDIR="$work/tmp" \
        TZ=Europe/Prague LC_ALL=C.UTF-8 QT_QPA_PLATFORM=xcb LD_PRELOAD="$faketime_library" \
        FAKETIME_TIMESTAMP_FILE="$clock_file" FAKETIME_NO_CACHE=1 FAKETIME_FMT=%s \
        FAKETIME_DONT_FAKE_MONOTONIC=1 "${2:-$work/program/tikovec}" >>"$work/program.log" 2>&1 &
    app_pid=$!
}

# Sets the clock file to the time $1 (as for start_program_clock_file), or to +N seconds
# after the time it holds. The program reads that time at its first reading of the clock
# after the change, the first after SIGCONT when it is stopped, and its clock runs on from
# there. libfaketime 0.9.10 gives that first reading a millisecond early, so a test should
# keep clear of a minute's edge ("07:00:10", not "07:00:00").
move_clock_file() {
    [ -n "$clock_file" ] || fail "move_clock_file needs start_program_clock_file first"
    local seconds
    if [[ $1 == +* ]]; then
        seconds=$((clock_seconds + ${1#+}))
    else
        seconds=$(TZ=Europe/Prague date -d "$1" +%s) || fail "date cannot read \"$1\""
    fi
    # Whole, by a rename: a file read half-written would give the real time.
    printf '@%s\n' "$seconds" >"$clock_file.new"
    mv -f "$clock_file.new" "$clock_file"
    clock_seconds=$seconds
}
