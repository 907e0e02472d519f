# The installed program: the executable, its print module, its help document, the menu entry with
# its icons, the AppStream record and the manual page; and the Debian package made of them by
# CPack.
include(GNUInstallDirs)

# One reverse-DNS id, under the program's own placeholder domain, names the menu entry, the
# icons and the AppStream record.
set(TIKOVEC_APP_ID example.tikovec.Tikovec)
# The program's own entries (--autostart, --desktop-entry) name the same icons.
target_compile_definitions(tikovec_core PUBLIC TIKOVEC_APP_ID="${TIKOVEC_APP_ID}")
set(TIKOVEC_HOMEPAGE https://www.tikovec.example/)
set(TIKOVEC_MAINTAINER "Tým programu Tikovec <tikovec@tikovec.example>")
set(TIKOVEC_PACKAGE_PREFIX /usr)
# Where the package puts the help document, as the manual page names it.
set(TIKOVEC_HELP_DOCUMENT ${TIKOVEC_PACKAGE_PREFIX}/${CMAKE_INSTALL_DATADIR}/tikovec/ridez_PD.htm)
# The print module in a folder of the program's own, found from <prefix>/bin: Debian's
# multiarch folder (/usr/lib/x86_64-linux-gnu/tikovec), where no ldconfig is called for it.
if(CMAKE_LIBRARY_ARCHITECTURE)
    set(TIKOVEC_PRINT_MODULE_FOLDER lib/${CMAKE_LIBRARY_ARCHITECTURE}/tikovec)
else()
    set(TIKOVEC_PRINT_MODULE_FOLDER lib/tikovec)
endif()
set(TIKOVEC_PRINT_MODULE
    ${TIKOVEC_PACKAGE_PREFIX}/${TIKOVEC_PRINT_MODULE_FOLDER}/tikovec-print${CMAKE_SHARED_MODULE_SUFFIX})

set(desktop_source ${CMAKE_SOURCE_DIR}/resources/desktop)
set(desktop_build ${CMAKE_BINARY_DIR}/desktop)
configure_file(${desktop_source}/tikovec.desktop.in
               ${desktop_build}/${TIKOVEC_APP_ID}.desktop @ONLY)
configure_file(${desktop_source}/tikovec.metainfo.xml.in
               ${desktop_build}/${TIKOVEC_APP_ID}.metainfo.xml @ONLY)
configure_file(${desktop_source}/tikovec.1.in ${desktop_build}/tikovec.1 @ONLY)
configure_file(${desktop_source}/changelog.in ${desktop_build}/changelog @ONLY)

install(TARGETS tikovec RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The program looks for the module where it is installed.
target_compile_definitions(tikovec_core PUBLIC
    TIKOVEC_PRINT_MODULE_FOLDER="${TIKOVEC_PRINT_MODULE_FOLDER}"
    TIKOVEC_PRINT_MODULE_NAME="$<TARGET_FILE_NAME:tikovec-print>")
install(TARGETS tikovec-print LIBRARY DESTINATION ${TIKOVEC_PRINT_MODULE_FOLDER})
install(FILES ${CMAKE_SOURCE_DIR}/resources/ui/ridez_PD.htm
        DESTINATION ${CMAKE_INSTALL_DATADIR}/tikovec)
install(FILES ${desktop_build}/${TIKOVEC_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${desktop_build}/${TIKOVEC_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 16 32 48 64)
    install(FILES ${CMAKE_SOURCE_DIR}/resources/icons/tikovec-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME ${TIKOVEC_APP_ID}.png)
endforeach()
install(FILES ${CMAKE_SOURCE_DIR}/resources/icons/tikovec.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${TIKOVEC_APP_ID}.svg)
install(FILES ${desktop_build}/tikovec.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${desktop_source}/copyright ${desktop_build}/changelog
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tikovec)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${TIKOVEC_MAINTAINER})
set(CPACK_PACKAGING_INSTALL_PREFIX ${TIKOVEC_PACKAGE_PREFIX})
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "hlídání pracovní doby s odpočtem a připomínkami")
# Debian shows the extended description as it stands: lines within 80 columns.
set(CPACK_PACKAGE_DESCRIPTION
    "Tikovec určí příchod, v malém okně v pravém horním rohu odpočítává zbývající
pracovní dobu, připomene přestávky i konec dne a při každém odchodu zapíše den
do souboru docházky pd.mdb (SQLite).
.
Měsíční přehled ukáže zapsané dny s jejich součty, přesčasy a noční prací, vede
nepřítomnost (dovolenou, nemoc, lékaře) a spočítá saldo měsíce proti fondu
pracovní doby i průběžné saldo. Výkaz pracovní doby za měsíc s řádky pro
podpisy vytiskne nebo uloží jako PDF.
.
Záznamy mohou být místo v souboru na serveru PostgreSQL, takže počítač
v kanceláři i notebook vedou jednu docházku. Kalendář ukáže české svátky
a jmeniny; ikona v oznamovací oblasti drží program po ruce.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${TIKOVEC_HOMEPAGE})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What the libraries do not show: Qt loads its SQLite driver, its Czech texts and the fonts at
# run time. The X11 platform comes with libqt6gui6; Wayland's is needed only without XWayland,
# PostgreSQL's driver only for records kept on a server (--database), the X server's idle time
# (libxcb-screensaver0, loaded when the desktop tells none) only for breaks from no input.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libqt6sql6-sqlite, qt6-translations-l10n, fonts-dejavu-core | fonts-liberation")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "qt6-wayland, xdg-utils, libqt6sql6-psql, libxcb-screensaver0")
# Debian compresses manual pages and changelogs; a plain install keeps them readable as they are.
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/compresspackagedocs.cmake)
include(CPack)
