#!/usr/bin/env bash
# The real program as a screen reader finds it: on a private Xvfb with a session bus and the
# accessibility bus of at-spi2-core, read through pyatspi as Orca reads it, and driven by the
# keyboard alone.
# usage: screenreader.sh PROGRAM XWINDOW
set -euo pipefail

program=$1
xwindow=$2
case_name=screenreader

work=$(mktemp -d "${TMPDIR:-/tmp}/tikovec-reader.XXXXXX")
# shellcheck source=harness.sh
. "$(dirname "$0")/harness.sh"

reader="$(dirname "$0")/screenreader.py"
settings="$work/config/Tikovec/TK20.ini"

fail() {
    echo "FAIL ($case_name): $*" >&2
    echo "--- program output" >&2
    cat "$work/program.log" >&2 2>/dev/null || true
    exit 1
}

read_as() {
    /usr/bin/python3 "$reader" "$@" || fail "the reader found otherwise (see above)"
}

if [ ! -x /usr/libexec/at-spi-bus-launcher ] || ! /usr/bin/python3 -c 'import pyatspi' 2>/dev/null; then
    echo "at-spi2-core and python3-pyatspi are needed (scripts/setup.sh installs them)" >&2
    exit 1
fi

mkdir -p "$work/program" "$work/config" "$work/tmp" "$work/runtime"
chmod 700 "$work/runtime"
cp "$program" "$work/program/tikovec"
export XDG_RUNTIME_DIR="$work/runtime"
start_xvfb
start_accessibility_bus
# Mode V, arrived at 07:32; Qt speaks to the accessibility bus without a desktop asking it to.
write_prepared_settings "$settings" 2 "05.03.2002 07:32"
# The clock's jumps below are short sleeps to the program; as breaks they would move the end.
sed -i 's/^POH1=00:30$/POH1=00:30\nPRY=0/' "$settings"
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
start_program_clock_file "2002-03-05 07:40:10"
main=$("$xwindow" wait " Tikovec 2.0" 20000) || fail "no main window within 20 s"

read_as main
read_as names

# The settings dialog, by its key, left by Escape.
press "$main" F1
read_as dialog " Nastavení vlastních parametrů :"
read_as names
settings_window=$("$xwindow" wait " Nastavení vlastních parametrů :" 10000) || fail "no settings"
press "$settings_window" Escape
read_as gone " Nastavení vlastních parametrů :"

# The reminders come as alerts, each text read once; the day goes on over the jumps.
move_clock_file "2002-03-05 11:30:10"
read_as alert " Oběd-Svačina-Večeře :"
move_clock_file "2002-03-05 15:00:10"
sleep 1.5 # a tick at 15:00: each jump is a sleep under four hours, which keeps the day
move_clock_file "2002-03-05 15:47:10"
read_as alert "Upozornění :"
read_as names

# The strip takes the keyboard when shown, and Space brings the main window back.
press "$main" F6
read_as focused "Minimalní PD"
strip=$("$xwindow" wait "Minimalní PD" 10000) || fail "no strip"
press "$strip" space
read_as gone "Minimalní PD"
read_as active " Tikovec 2.0"

# The end and its question.
move_clock_file "2002-03-05 16:02:10"
read_as alert " Konec pracovní doby !"
read_as alert "Pokračování :"
read_as names
echo "ok: the program as a screen reader reads it"
