#!/usr/bin/env bash
# The installed program's files as the desktop's own tools read them: the menu entry, the
# AppStream record, the manual page, and the Debian package under lintian.
# usage: installed.sh BUILD_FOLDER CASE   (CASE: desktop-entry | metainfo | manual | package)
set -euo pipefail

build=$1
case_name=$2

work=$(mktemp -d "${TMPDIR:-/tmp}/tikovec-install.XXXXXX")
trap 'rm -rf "$work"' EXIT
prefix="$work/prefix"
id=example.tikovec.Tikovec

fail() {
    echo "FAIL ($case_name): $*" >&2
    exit 1
}

# The value of key $2 in the desktop entry $1.
entry_value() {
    sed -n "s/^$2=//p" "$1"
}

# desktop-file-validate on the entry $1, which $2 names: a hint counts as a refusal, as two
# main categories list the program twice in a menu.
validate_entry() {
    desktop-file-validate "$1" >"$work/validate.log" 2>&1 ||
        { cat "$work/validate.log" >&2; fail "desktop-file-validate refused $2"; }
    [ ! -s "$work/validate.log" ] || { cat "$work/validate.log" >&2; fail "desktop-file-validate hints at $2"; }
}

install_into_prefix() {
    cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 ||
        { cat "$work/install.log" >&2; fail "cmake --install failed"; }
}

case "$case_name" in
desktop-entry)
    install_into_prefix
    entry="$prefix/share/applications/$id.desktop"
    [ -f "$entry" ] || fail "no $entry"
    validate_entry "$entry" "the menu entry"
    [ "$(entry_value "$entry" Exec)" = tikovec ] || fail "Exec is not the program on PATH"
    [ -x "$prefix/bin/tikovec" ] || fail "no bin/tikovec"
    icon=$(entry_value "$entry" Icon)
    for size in 16 32 48 64; do
        png="$prefix/share/icons/hicolor/${size}x$size/apps/$icon.png"
        [ -f "$png" ] || fail "no icon $png"
        file "$png" | grep -q "PNG image data, $size x $size," || fail "$png is not $size x $size"
    done
    [ -f "$prefix/share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "no scalable icon"
    # Installed, the program's own --desktop-entry adds no second entry and says so; its
    # autostart entry names the installed icon.
    PATH="$prefix/bin:$PATH" XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config" \
        tikovec --desktop-entry >"$work/entry.log" || fail "--desktop-entry failed"
    grep -q "už je v nabídce aplikací" "$work/entry.log" || fail "--desktop-entry said: $(cat "$work/entry.log")"
    [ ! -e "$work/data" ] || fail "--desktop-entry wrote beside the installed entry: $(find "$work/data")"
    PATH="$prefix/bin:$PATH" XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config" \
        tikovec --autostart on >/dev/null || fail "--autostart on failed"
    session="$work/config/autostart/tikovec.desktop"
    validate_entry "$session" "the autostart entry"
    # A session does not try to start a program that was removed.
    [ "$(entry_value "$session" TryExec)" = tikovec ] ||
        fail "the autostart entry's TryExec is \"$(entry_value "$session" TryExec)\""
    [ "$(entry_value "$session" Icon)" = "$icon" ] || fail "the autostart entry names the icon $(entry_value "$session" Icon)"
    [ ! -e "$work/data" ] || fail "--autostart copied icons beside the installed ones"
    # A portable copy gets an entry of its own, with the same menu texts and icon.
    mkdir -p "$work/portable"
    cp "$prefix/bin/tikovec" "$work/portable/tikovec"
    PATH="$work/portable:$PATH" XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config" \
        tikovec --desktop-entry >/dev/null || fail "--desktop-entry of a portable copy failed"
    own="$work/data/applications/tikovec.desktop"
    validate_entry "$own" "what --desktop-entry wrote"
    for key in Version Name GenericName Comment Exec Categories Terminal Icon; do
        [ "$(entry_value "$entry" $key)" = "$(entry_value "$own" $key)" ] ||
            fail "$key differs from what --desktop-entry writes: \"$(entry_value "$entry" $key)\""
    done
    [ -f "$work/data/icons/hicolor/48x48/apps/$icon.png" ] || fail "the portable copy's icon is missing"
    ;;
metainfo)
    install_into_prefix
    metainfo="$prefix/share/metainfo/$id.metainfo.xml"
    [ -f "$metainfo" ] || fail "no $metainfo"
    appstreamcli validate --no-net "$metainfo" || fail "appstreamcli refused the record"
    grep -qF "<id>$id</id>" "$metainfo" || fail "the record's id is not $id"
    launchable=$(sed -n 's|.*<launchable type="desktop-id">\(.*\)</launchable>.*|\1|p' "$metainfo")
    [ -f "$prefix/share/applications/$launchable" ] || fail "the launchable $launchable is not installed"
    grep -q '<summary xml:lang="cs">' "$metainfo" || fail "no Czech summary"
    # What the program does beyond the clock, in either language.
    for word in timesheet absences balance PostgreSQL Výkaz nepřítomnost saldo serveru; do
        grep -q "$word" "$metainfo" || fail "the description does not name \"$word\""
    done
    ;;
manual)
    install_into_prefix
    page="$prefix/share/man/man1/tikovec.1"
    [ -f "$page" ] || fail "no $page"
    # As lintian reads a page: every warning of groff counts.
    LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" \
        >"$work/page.txt" 2>"$work/man.log" || { cat "$work/man.log" >&2; fail "man failed"; }
    [ ! -s "$work/man.log" ] || { cat "$work/man.log" >&2; fail "groff warned"; }
    lexgrog "$page" >/dev/null || fail "the page has no whatis line"
    LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$page" >"$work/page.txt" 2>/dev/null
    grep -q "hlídání pracovní doby" "$work/page.txt" || fail "the Czech text did not come through"
    # Every option the program knows is in the page.
    options=$("$prefix/bin/tikovec" --help | grep -o -- '--[a-z][a-z-]*' | sort -u)
    [ -n "$options" ] || fail "--help listed no options"
    for option in $options --paths; do
        grep -qF -- "$option" "$work/page.txt" || fail "the page does not mention $option"
    done
    ;;
package)
    # The package as scripts/package.sh makes it, but into a folder of its own.
    cpack --config "$build/CPackConfig.cmake" -B "$work/package" >"$work/cpack.log" 2>&1 ||
        { cat "$work/cpack.log" >&2; fail "cpack failed"; }
    deb=$(ls "$work"/package/tikovec_*_*.deb)
    description=$(dpkg-deb -f "$deb" Description)
    for word in Výkaz nepřítomnost saldo serveru; do
        [[ $description == *"$word"* ]] || fail "the package's description does not name \"$word\""
    done
    depends=$(dpkg-deb -f "$deb" Depends)
    echo "Depends: $depends"
    for needed in libqt6sql6-sqlite qt6-translations-l10n fonts-dejavu-core libqt6widgets6 \
        libqt6printsupport6; do
        [[ ", $depends" == *", $needed"* || "$depends" == *"| $needed"* ]] ||
            fail "the package does not depend on $needed"
    done
    # --database needs PostgreSQL's driver; the program names the package when it is missing.
    recommends=$(dpkg-deb -f "$deb" Recommends)
    echo "Recommends: $recommends"
    [[ ", $recommends," == *", libqt6sql6-psql,"* ]] || fail "the package does not recommend libqt6sql6-psql"
    # The X server's idle time comes through a library loaded at run time, which no link shows.
    [[ ", $recommends," == *", libxcb-screensaver0,"* ]] ||
        fail "the package does not recommend libxcb-screensaver0"
    ! readelf -d "$work/unpacked/usr/bin/tikovec" | grep -q screensaver ||
        fail "usr/bin/tikovec links xcb-screensaver"
    dpkg-deb -x "$deb" "$work/unpacked"
    file "$work/unpacked/usr/bin/tikovec" | grep -q ', stripped' || fail "usr/bin/tikovec is not stripped"
    # The print module where the program looks for it, and the executable without Print Support.
    module=$(find "$work/unpacked/usr/lib" -name tikovec-print.so)
    [ "$module" = "$work/unpacked/usr/lib/$(gcc -print-multiarch)/tikovec/tikovec-print.so" ] ||
        fail "the print module is at \"$module\""
    file "$module" | grep -q ', stripped' || fail "$module is not stripped"
    ! readelf -d "$work/unpacked/usr/bin/tikovec" | grep -q PrintSupport ||
        fail "usr/bin/tikovec links Qt Print Support"
    # lintian warns against running as root.
    chmod 755 "$work" "$work/package"
    code=0
    runuser -u nobody -- env HOME="$work/package" lintian "$deb" >"$work/lintian.log" 2>&1 ||
        code=$?
    cat "$work/lintian.log"
    if grep -q '^E: ' "$work/lintian.log"; then fail "lintian found errors"; fi
    [ "$code" -eq 0 ] || fail "lintian ended with $code"
    ;;
*)
    fail "unknown case"
    ;;
esac
echo "PASS ($case_name)"
