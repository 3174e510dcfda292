# SPDX-License-Identifier: GPL-3.0-or-later
# Installation and the Debian package (cpack -G DEB from the build folder).
include(GNUInstallDirs)

install(TARGETS kaleidra kaleidra-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The video module, loaded by both programs only when a video is written or read.
install(TARGETS kaleidra-wideo LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/kaleidra)
# The shipped data: the installed programs find it in share/kaleidra (see folderdanych).
install(DIRECTORY ${KALEIDRA_DATA_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/kaleidra)

# The desktop entry, the .qlm file type and the program icon, in the XDG places.
install(FILES ${CMAKE_SOURCE_DIR}/data/desktop/kaleidra.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/data/desktop/kaleidra.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
install(FILES ${CMAKE_SOURCE_DIR}/data/desktop/icons/kaleidra.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size 16 32 48 64 128 256)
  install(FILES ${CMAKE_SOURCE_DIR}/data/desktop/icons/kaleidra_${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME kaleidra.png)
endforeach()

# Man pages carry the version (@PROJECT_VERSION@ in their header) and are installed compressed, as
# Debian expects.
set(KALEIDRA_MAN_DIR ${CMAKE_BINARY_DIR}/man)
set(KALEIDRA_MAN_PAGES)
foreach(strona kaleidra kaleidra-cli)
  configure_file(${CMAKE_SOURCE_DIR}/data/man/${strona}.1 ${KALEIDRA_MAN_DIR}/${strona}.1 @ONLY)
  add_custom_command(OUTPUT ${KALEIDRA_MAN_DIR}/${strona}.1.gz
    COMMAND gzip -9 -n -f -k ${KALEIDRA_MAN_DIR}/${strona}.1
    DEPENDS ${KALEIDRA_MAN_DIR}/${strona}.1
    COMMENT "Compressing the man page of ${strona}")
  list(APPEND KALEIDRA_MAN_PAGES ${KALEIDRA_MAN_DIR}/${strona}.1.gz)
endforeach()
add_custom_target(kaleidra_man ALL DEPENDS ${KALEIDRA_MAN_PAGES})
install(FILES ${KALEIDRA_MAN_PAGES} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# Debian's documentation folder: the copyright in machine-readable form and a changelog.
set(KALEIDRA_DOC_DIR ${CMAKE_BINARY_DIR}/doc)
configure_file(${CMAKE_SOURCE_DIR}/cmake/copyright.in ${KALEIDRA_DOC_DIR}/copyright @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/cmake/changelog.in ${KALEIDRA_DOC_DIR}/changelog @ONLY)
add_custom_command(OUTPUT ${KALEIDRA_DOC_DIR}/changelog.gz
  COMMAND gzip -9 -n -f -k ${KALEIDRA_DOC_DIR}/changelog
  DEPENDS ${KALEIDRA_DOC_DIR}/changelog)
add_custom_target(kaleidra_doc ALL DEPENDS ${KALEIDRA_DOC_DIR}/changelog.gz)
install(FILES ${KALEIDRA_DOC_DIR}/copyright ${KALEIDRA_DOC_DIR}/changelog.gz
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/kaleidra)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kaleidra)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Varnholt")
set(CPACK_PACKAGE_CONTACT "Kaleidra developers <kaleidra@varnholt.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "editor of PETSCII art for the Commodore 64 text screen")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Kaleidra draws pictures and animations with the characters and the sixteen
colours of the Commodore 64 text screen: typed as on a C64 keyboard, in
layers and timed frames, saved as .qlm projects and exported as pictures,
animations and programs for the real machine.

The package holds the editor and kaleidra-cli, a command-line tool that
prints and converts projects.")
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt loads its plugins at run time, so the linked libraries do not show them: the SVG icon engine
# and image plugin draw every icon (the platform and JPEG plugins come with Qt Gui, which is
# linked). A plugin must not be older than the Qt it is loaded into.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6svg6 (>= ${Qt6_VERSION_MAJOR}.${Qt6_VERSION_MINOR})")
# Qt's own dialog texts (file dialogs, standard buttons) in the chosen language.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
include(CPack)
