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
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE ${vord_packaging}/Helvetica.ttf.OFL.txt
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/vord)
