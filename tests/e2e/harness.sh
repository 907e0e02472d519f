# The pieces every run of the real program under a private Xvfb shares; sourced by the
# scripts that drive it. The sourcing script sets work (its folder), keeps the pids in
# xvfb_pid and app_pid, and defines fail.

faketime_library=/usr/lib/x86_64-linux-gnu/faketime/libfaketimeMT.so.1
xvfb_pid=""
app_pid=""

cleanup() {
    if [ -n "$app_pid" ]; then kill -KILL "$app_pid" 2>/dev/null || true; fi
    if [ -n "$xvfb_pid" ]; then
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
    fi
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
