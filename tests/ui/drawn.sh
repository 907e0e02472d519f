#!/usr/bin/env bash
# Shows each companion window on a private Xvfb and checks that the X server drew it.
# usage: drawn.sh SHOWCASE [SCREENSHOT_FOLDER]
set -euo pipefail

showcase=$1
shots=${2:-}
work=$(mktemp -d "${TMPDIR:-/tmp}/tikovec-ui.XXXXXX")
xvfb_pid=""

cleanup() {
    if [ -n "$xvfb_pid" ]; then
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 3 -nolisten tcp -screen 0 1280x1024x24 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
if [ ! -s "$work/display" ]; then
    cat "$work/xvfb.log" >&2
    echo "FAIL: Xvfb did not start" >&2
    exit 1
fi
export DISPLAY=":$(head -n1 "$work/display")"
export QT_QPA_PLATFORM=xcb
"$showcase" ${shots:+"$shots"}
