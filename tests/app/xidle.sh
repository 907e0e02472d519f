#!/usr/bin/env bash
# Runs TEST (tests/app/tst_xscreensaveridle) on a private Xvfb, on X11 itself.
# usage: xidle.sh TEST
set -euo pipefail
work=$(mktemp -d "${TMPDIR:-/tmp}/tikovec-xidle.XXXXXX")
fail() {
    echo "FAIL (xidle): $*" >&2
    exit 1
}
# shellcheck source=../e2e/harness.sh
. "$(dirname "$0")/../e2e/harness.sh"
start_xvfb
unset WAYLAND_DISPLAY
QT_QPA_PLATFORM=xcb "$1"
