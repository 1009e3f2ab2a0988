# `cpack -G DEB` in the build folder: a .deb of what `cmake --install` installs. Its package
# dependencies are the shared libraries the program loads, as dpkg-shlibdeps finds them.
set(CPACK_PACKAGE_NAME vord)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The VORD authors")
set(CPACK_PACKAGE_CONTACT "The VORD authors <vord@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_DESCRIPTION
  "Timed theory tests from the 600- and 450-question banks for six licence
classes, and a driving-course simulator for a car or a truck under the
test-unit rules.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The package ships the program without its debugging information, as Debian packages do.
set(CPACK_STRIP_FILES ON)
include(CPack)
