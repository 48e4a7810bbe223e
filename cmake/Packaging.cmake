# Installs the game the way a Linux desktop expects it (launcher entry, software-centre
# metadata, README) and describes the Debian package `cpack -G DEB` makes of it.

# One application id names the launcher entry, the metadata file and the component they
# describe; software centres join them by it.
set(KRYNDAL_APP_ID io.github.kryndal.Kryndal)

install(FILES ${PROJECT_SOURCE_DIR}/packaging/${KRYNDAL_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/${KRYNDAL_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(KRYNDAL_PACKAGE_MAINTAINER "The Kryndal developers <kryndal@example.org>"
    CACHE STRING "Maintainer field of the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kryndal)
set(CPACK_PACKAGE_VENDOR "The Kryndal developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${KRYNDAL_PACKAGE_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "arcade shooter against a marching alien formation")
set(CPACK_PACKAGE_DESCRIPTION [=[
Kryndal: Marnek Edition is a single-player arcade shooter. Steer a cannon along
the bottom of the window and shoot down a marching formation of 55 aliens before
it reaches you, behind four bunkers that wear away block by block. A mystery ship
and two power-ups, a shield and a three-way shot, add to each wave.

Every picture and sound is drawn and synthesised while the game runs.]=])
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_PACKAGE_NAME kryndal)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${KRYNDAL_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries come from dpkg-shlibdeps; the fonts are looked up by name at run time,
# so no linker sees them and they must be named here. CPack appends the libraries.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-liberation)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
