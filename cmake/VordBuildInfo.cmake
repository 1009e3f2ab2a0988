# What the program knows about its build: the version, the build folder (to tell a run from the
# build tree from an installed one) and where an installed program finds its data.
file(RELATIVE_PATH VORD_INSTALLED_DATA_FROM_BINARY
  ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_DATADIR}/vord)
configure_file(${CMAKE_CURRENT_LIST_DIR}/BuildInfo.h.in ${VORD_GENERATED_DIR}/app/BuildInfo.h @ONLY)
