# Installs the game the way a Debian desktop expects it (the binary among the games,
# launcher entry and icons, software-centre metadata, manual page, README, licence
# and changelog) and describes the Debian package `cpack -G DEB` makes of it.

# One application id names the launcher entry, the icons, the metadata file and the
# component they describe; software centres join them by it.
set(KRYNDAL_APP_ID io.github.kryndal.Kryndal)

include(${CMAKE_CURRENT_LIST_DIR}/Icons.cmake)

install(FILES ${PROJECT_SOURCE_DIR}/packaging/${KRYNDAL_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/${KRYNDAL_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The README as installed: the screenshots stay in the source tree, so their lines go.
file(READ ${PROJECT_SOURCE_DIR}/README.md kryndal_readme)
string(REGEX REPLACE "!\\[[^]\n]*\\]\\([^)\n]*\\)\n" "" kryndal_readme "${kryndal_readme}")
string(REGEX REPLACE "\n\n\n+" "\n\n" kryndal_readme "${kryndal_readme}")
file(WRITE ${PROJECT_BINARY_DIR}/doc/README.md "${kryndal_readme}")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/README.md)
install(FILES ${PROJECT_BINARY_DIR}/doc/README.md ${PROJECT_SOURCE_DIR}/packaging/copyright
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The manual page and the changelog go in compressed, without gzip's name and time
# stamp, so the package is the same whoever builds it when.
find_program(KRYNDAL_GZIP gzip REQUIRED)
set(kryndal_compressed)
foreach(source packaging/kryndal.6 packaging/changelog)
    get_filename_component(name ${source} NAME)
    set(output ${PROJECT_BINARY_DIR}/doc/${name}.gz)
    add_custom_command(OUTPUT ${output}
                       COMMAND ${KRYNDAL_GZIP} -9 -n -c ${PROJECT_SOURCE_DIR}/${source} > ${output}
                       DEPENDS ${PROJECT_SOURCE_DIR}/${source}
                       COMMENT "Compressing ${name}")
    list(APPEND kryndal_compressed ${output})
endforeach()
add_custom_target(kryndal_docs ALL DEPENDS ${kryndal_compressed})
install(FILES ${PROJECT_BINARY_DIR}/doc/kryndal.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${PROJECT_BINARY_DIR}/doc/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(KRYNDAL_PACKAGE_MAINTAINER "The Kryndal developers <kryndal@example.org>"
    CACHE STRING "Maintainer field of the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kryndal)
set(CPACK_PACKAGE_VENDOR "The Kryndal developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${KRYNDAL_PACKAGE_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "arcade shooter against a marching alien formation")
# Debian shows the long description's lines as they stand, so they stay well within
# 80 columns; CPack turns the blank line into Debian's paragraph mark.
set(CPACK_PACKAGE_DESCRIPTION [=[
Kryndal: Marnek Edition is a single-player arcade shooter. Steer a
cannon along the bottom of the window and shoot down a marching
formation of 55 aliens before it reaches you, behind four bunkers that
wear away block by block. A mystery ship and two power-ups, a shield
and a three-way shot, add to each wave.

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
# On Wayland the compositor may draw no title bar; libdecor's plugin draws it.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS libdecor-0-plugin-1-cairo)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

# Read by cpack itself when it runs: it refuses to make a package whose library
# dependencies would be missing, and dates the package by the commit.
configure_file(${CMAKE_CURRENT_LIST_DIR}/CPackChecks.cmake.in
               ${PROJECT_BINARY_DIR}/CPackChecks.cmake @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_BINARY_DIR}/CPackChecks.cmake)

include(CPack)
