#!/usr/bin/env bash
# Installs everything the build, the program, the tests and the benchmarks need (Debian 12, as root).
set -euo pipefail
packages=(
    build-essential cmake ninja-build pkg-config
    qt6-base-dev libqt6sql6-sqlite libgl-dev qt6-translations-l10n libfontconfig-dev
    libsqlite3-dev sqlite3
    libqt6sql6-psql postgresql-15
    fonts-dejavu-core fonts-liberation
    xvfb xdotool x11-utils x11-apps faketime libx11-dev libxcb-screensaver0-dev icewm
    dbus-x11 dbus-daemon fontconfig linux-perf
    qt6-wayland weston xwayland
    poppler-utils
    at-spi2-core python3-pyatspi
    desktop-file-utils appstream lintian man-db groff-base dpkg-dev file
    clang-format
    python3
)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    SUDO=""
    [ "$(id -u)" -eq 0 ] || SUDO="sudo"
    $SUDO apt-get update
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi
