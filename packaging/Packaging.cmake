# Install rules and the Debian package built from them:
#   cmake --install build [--prefix DIR]
#   cpack --config build/CPackConfig.cmake -B build/paket
include(GNUInstallDirs)
# Installing needs only what the rules below name, not the tests and benchmarks.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

set(WEXA_PAKETDATEN ${CMAKE_CURRENT_LIST_DIR})
set(WEXA_PAKETBAU ${CMAKE_BINARY_DIR}/packaging)
file(MAKE_DIRECTORY ${WEXA_PAKETBAU})

# The program; the command line name is the lower-case one of the manual page.
install(TARGETS Wexa RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(CODE "file(CREATE_LINK Wexa \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/wexa\" SYMBOLIC)")

# Icons: the tray picture in the sizes of the icon theme, drawn by the tray's painter.
set(WEXA_SYMBOLGROESSEN 16 22 24 32 48 64 128 256)
add_executable(wexa_symbole ${WEXA_PAKETDATEN}/Symbole.cpp)
target_link_libraries(wexa_symbole PRIVATE wexa_shell)
set(symbole)
foreach(g ${WEXA_SYMBOLGROESSEN})
    list(APPEND symbole ${WEXA_PAKETBAU}/symbole/${g}x${g}/${WEXA_APP_ID}.png)
endforeach()
list(APPEND symbole ${WEXA_PAKETBAU}/symbole/${WEXA_APP_ID}.svg)

# The manual page and the change log, compressed as Debian wants them.
set(WEXA_MANSEITE ${WEXA_PAKETBAU}/wexa.1.gz)
set(WEXA_AENDERUNGEN ${WEXA_PAKETBAU}/changelog.gz)
add_custom_command(OUTPUT ${symbole}
    COMMAND wexa_symbole ${WEXA_PAKETBAU}/symbole ${WEXA_APP_ID} ${WEXA_SYMBOLGROESSEN}
    DEPENDS wexa_symbole
    COMMENT "Symbole zeichnen")
add_custom_command(OUTPUT ${WEXA_MANSEITE}
    COMMAND gzip -9n -c ${WEXA_PAKETDATEN}/wexa.1 > ${WEXA_MANSEITE}
    DEPENDS ${WEXA_PAKETDATEN}/wexa.1)
add_custom_command(OUTPUT ${WEXA_AENDERUNGEN}
    COMMAND gzip -9n -c ${WEXA_PAKETDATEN}/changelog > ${WEXA_AENDERUNGEN}
    DEPENDS ${WEXA_PAKETDATEN}/changelog)
add_custom_target(wexa_paketdateien ALL DEPENDS ${symbole} ${WEXA_MANSEITE} ${WEXA_AENDERUNGEN})

foreach(g ${WEXA_SYMBOLGROESSEN})
    install(FILES ${WEXA_PAKETBAU}/symbole/${g}x${g}/${WEXA_APP_ID}.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${g}x${g}/apps)
endforeach()
install(FILES ${WEXA_PAKETBAU}/symbole/${WEXA_APP_ID}.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${WEXA_MANSEITE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(CODE "file(CREATE_LINK wexa.1.gz \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_MANDIR}/man1/Wexa.1.gz\" SYMBOLIC)")
install(FILES ${WEXA_PAKETDATEN}/${WEXA_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${WEXA_PAKETDATEN}/${WEXA_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${WEXA_PAKETDATEN}/copyright ${WEXA_AENDERUNGEN} DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/wexa)

# The Debian package.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME wexa)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Fenko <wexa@fenko.de>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Helfer im Infobereich mit Statistiken, Zeitfunktionen und Rechnern")
# The extended description; CPack puts the summary above it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Wexa lebt ohne Hauptfenster als Symbol im Infobereich der Arbeitsfläche.
Über sein Menü und über getippte Befehlswörter erreicht man Statistiken
über Rechner und Benutzer, Pausenerinnerung, Wecker, Countdown, Stoppuhr,
kleine Rechner und einen Einheitenumrechner, zehn Zwischenablage-Fächer,
Portsteuerung, mehrere Benutzer mit eigenen Einstellungen und ein
Ereignisprotokoll.")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# LAN messages: peers announced and found by name on the LAN; the directory
# search signs in with a Kerberos ticket where the SASL module is there.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "avahi-daemon, libnss-mdns")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "libsasl2-modules-gssapi-mit")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# Directories owned by the package get the usual permissions, not the umask's.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)
