# What `cmake --install` puts under the prefix: the program, its data, the desktop entry, the
# icons, the AppStream metadata, the man page and the licence texts.
install(TARGETS vord RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The program finds this folder beside itself (VORD_INSTALLED_DATA_FROM_BINARY).
install(DIRECTORY ${VORD_DATA_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/vord)

set(vord_packaging ${PROJECT_SOURCE_DIR}/packaging)
configure_file(${vord_packaging}/vord.metainfo.xml ${CMAKE_BINARY_DIR}/packaging/vord.metainfo.xml @ONLY)
configure_file(${vord_packaging}/vord.6 ${CMAKE_BINARY_DIR}/packaging/vord.6 @ONLY)
install(FILES ${vord_packaging}/vord.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_BINARY_DIR}/packaging/vord.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${CMAKE_BINARY_DIR}/packaging/vord.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(DIRECTORY ${CMAKE_BINARY_DIR}/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
# Debian's machine-readable copyright file, made from the same two licence texts.
function(vord_copyright_text file out)
  file(READ ${file} text)
  string(REGEX REPLACE "\n+$" "" text "${text}")
  string(REGEX REPLACE "\n\n" "\n.\n" text "${text}")
  string(REGEX REPLACE "\n\n" "\n.\n" text "${text}")
  string(REPLACE "\n" "\n " text " ${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()
vord_copyright_text(${PROJECT_SOURCE_DIR}/LICENSE vord_license_text)
vord_copyright_text(${vord_packaging}/Helvetica.ttf.OFL.txt vord_font_license_text)
file(WRITE ${CMAKE_BINARY_DIR}/packaging/copyright
  "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"
  "Upstream-Name: VORD\n\n"
  "Files: *\nCopyright: 2026 The VORD authors\nLicense: Expat\n${vord_license_text}\n\n"
  "Files: usr/share/vord/Helvetica.ttf\n"
  "Copyright: 2010 Google Corporation; 2012 Red Hat, Inc.\nLicense: OFL-1.1\n${vord_font_license_text}\n")
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE ${vord_packaging}/Helvetica.ttf.OFL.txt
  ${CMAKE_BINARY_DIR}/packaging/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/vord)
