# What an installation holds besides each area's own install() calls: the
# documentation, the CMake package for integrators, and the Debian package
# (cmake --build build --target package).
include(CMakePackageConfigHelpers)

install(FILES README.md DESTINATION ${ORVEX_INSTALL_DOCDIR})
install(DIRECTORY docs/ DESTINATION ${ORVEX_INSTALL_DOCDIR}/docs)

set(_cmakedir ${CMAKE_INSTALL_LIBDIR}/cmake/Orvex)
install(EXPORT OrvexTargets NAMESPACE Orvex:: DESTINATION ${_cmakedir})
configure_package_config_file(cmake/OrvexConfig.cmake.in ${CMAKE_BINARY_DIR}/OrvexConfig.cmake
  INSTALL_DESTINATION ${_cmakedir}
  PATH_VARS CMAKE_INSTALL_INCLUDEDIR)
write_basic_package_version_file(${CMAKE_BINARY_DIR}/OrvexConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_BINARY_DIR}/OrvexConfig.cmake ${CMAKE_BINARY_DIR}/OrvexConfigVersion.cmake
  DESTINATION ${_cmakedir})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME orvex-rastreabilidade)
set(CPACK_PACKAGE_VENDOR "Orvex")
set(CPACK_PACKAGE_CONTACT "Orvex <orvex@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Traceability report module, its embedded SQL server and its programs")
set(CPACK_PACKAGE_DESCRIPTION "The produced-item traceability and recall report module \
(librastreabilidade.so), the QORVEX Qt SQL driver, orvex-host, orvex-report and orvex-db.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
# The library dependencies (Qt, SQLite, libxlsxwriter, libsodium) come from
# dpkg-shlibdeps; the fonts the reports are laid out with are recommended.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation2, fonts-dejavu-core")
# The package holds only what an installation holds: no tests, no benchmarks.
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};${PROJECT_NAME};ALL;/")
include(CPack)
