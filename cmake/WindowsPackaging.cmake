# The Windows build's executable resources and its two packages: a zip to unpack
# anywhere and a 64-bit NSIS installer (Start Menu shortcut, an entry in the
# installed programs, an uninstaller that takes away all it added). Both hold the
# game's executable, the SDL2 DLLs it loads (libstdc++ and winpthreads are linked
# in), the licence and a readme for Windows players.

# The icon: the window icon the game draws, rendered by a build tool at the sizes
# Windows shows it (the tool runs under CMAKE_CROSSCOMPILING_EMULATOR, wine).
add_executable(kryndal_render_windows_icon ${PROJECT_SOURCE_DIR}/tools/render_windows_icon.cpp)
target_link_libraries(kryndal_render_windows_icon PRIVATE kryndal_lib)
set(KRYNDAL_ICO ${PROJECT_BINARY_DIR}/windows/kryndal.ico)
add_custom_command(OUTPUT ${KRYNDAL_ICO}
                   COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/windows
                   COMMAND kryndal_render_windows_icon ${KRYNDAL_ICO}
                   DEPENDS kryndal_render_windows_icon
                   COMMENT "Drawing the Windows icon")
# The manifest declares the game aware of each display's scale (Windows draws its
# pixels as they are and the window opens larger instead); the resource script
# builds it in beside the icon.
set(KRYNDAL_MANIFEST ${PROJECT_BINARY_DIR}/windows/kryndal.manifest)
configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/kryndal.manifest.in ${KRYNDAL_MANIFEST}
               @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/kryndal.rc.in
               ${PROJECT_BINARY_DIR}/windows/kryndal.rc @ONLY)
target_sources(kryndal PRIVATE ${PROJECT_BINARY_DIR}/windows/kryndal.rc)
set_source_files_properties(${PROJECT_BINARY_DIR}/windows/kryndal.rc PROPERTIES
                            OBJECT_DEPENDS "${KRYNDAL_ICO};${KRYNDAL_MANIFEST}")

# A window program: no console opens beside it. main() stays the entry point.
set_target_properties(kryndal PROPERTIES WIN32_EXECUTABLE ON)

# Everything in one folder, the way Windows programs are unpacked and installed.
install(TARGETS kryndal RUNTIME DESTINATION .)
foreach(library SDL2::SDL2 SDL2_ttf::SDL2_ttf SDL2_mixer::SDL2_mixer)
    install(FILES $<TARGET_FILE:${library}> DESTINATION .)
endforeach()
configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/README.txt
               ${PROJECT_BINARY_DIR}/windows/README.txt @ONLY NEWLINE_STYLE CRLF)
# Notepad and Windows' own viewers want CRLF line ends.
file(READ ${PROJECT_SOURCE_DIR}/LICENSE kryndal_licence)
string(REPLACE "\n" "\r\n" kryndal_licence "${kryndal_licence}")
file(WRITE ${PROJECT_BINARY_DIR}/windows/LICENSE.txt "${kryndal_licence}")
install(FILES ${PROJECT_BINARY_DIR}/windows/README.txt ${PROJECT_BINARY_DIR}/windows/LICENSE.txt
        DESTINATION .)

set(CPACK_GENERATOR ZIP NSIS)
set(CPACK_PACKAGE_NAME kryndal)
set(CPACK_PACKAGE_VENDOR "The Kryndal developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "arcade shooter against a marching alien formation")
set(CPACK_SYSTEM_NAME win64)
set(CPACK_PACKAGE_FILE_NAME kryndal-${PROJECT_VERSION}-win64)
set(CPACK_PACKAGE_INSTALL_DIRECTORY Kryndal)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY Kryndal)
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_BINARY_DIR}/windows/LICENSE.txt)
set(CPACK_STRIP_FILES ON)
# The zip unpacks into one folder named like the file (read by cpack for each
# generator; NSIS has no such folder).
file(WRITE ${PROJECT_BINARY_DIR}/windows/CPackOptions.cmake [=[
if(CPACK_GENERATOR STREQUAL "ZIP")
    set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
endif()
]=])
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_BINARY_DIR}/windows/CPackOptions.cmake)

# NSIS makes 32-bit installers unless told otherwise, and those do not run where
# only 64-bit programs can (a 64-bit wine, Windows on ARM's x64 layer aside).
set(CPACK_NSIS_DEFINES "Target amd64-unicode")
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
# The installer's own name is also the Start Menu folder's, which can hold no colon
# (the folder would be made without it, and the uninstaller would look for it with
# it and leave the shortcuts behind); the installed programs list the full name.
set(CPACK_NSIS_PACKAGE_NAME Kryndal)
set(CPACK_NSIS_DISPLAY_NAME "Kryndal: Marnek Edition")
set(CPACK_NSIS_MUI_ICON ${KRYNDAL_ICO})
set(CPACK_NSIS_MUI_UNIICON ${KRYNDAL_ICO})
set(CPACK_NSIS_INSTALLED_ICON_NAME kryndal.exe)
set(CPACK_NSIS_CONTACT "kryndal@example.org")
set(CPACK_NSIS_MODIFY_PATH OFF)
set(CPACK_NSIS_EXECUTABLES_DIRECTORY .)
# The Start Menu shortcut: made and taken away by name (CPack's own list of
# executables puts them under bin\).
set(CPACK_NSIS_CREATE_ICONS_EXTRA
    "CreateShortCut '$SMPROGRAMS\\\\$STARTMENU_FOLDER\\\\Kryndal.lnk' '$INSTDIR\\\\kryndal.exe'")
set(CPACK_NSIS_DELETE_ICONS_EXTRA "Delete '$SMPROGRAMS\\\\$MUI_TEMP\\\\Kryndal.lnk'
!insertmacro KRYNDAL_REMOVE_EMPTY_VENDOR_KEY")

# One installation at a time, and nothing left once it is taken away
# (installer.nsh): a new installation takes away an earlier one, in whatever folder,
# with its uninstaller (CPack's own way of doing it, run from the first page, leaves
# the old folder's uninstaller behind, which would then take away the new entry and
# shortcuts); an uninstaller touches the entry and the shortcuts only when the entry
# names its own folder; the vendor's key goes when it is empty. The uninstaller of
# another folder removes the files of this list itself (it stops before CPack's own
# list would), the same files the zip's check names.
set(kryndal_own_files kryndal.exe SDL2.dll SDL2_ttf.dll SDL2_mixer.dll README.txt LICENSE.txt)
set(KRYNDAL_NSIS_DELETE_OWN_FILES "")
foreach(file ${kryndal_own_files})
    string(APPEND KRYNDAL_NSIS_DELETE_OWN_FILES "Delete \"$INSTDIR\\${file}\"\n    ")
endforeach()
configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/installer.nsh.in
               ${PROJECT_BINARY_DIR}/windows/installer.nsh @ONLY)
string(APPEND CPACK_NSIS_DEFINES "\n!include '${PROJECT_BINARY_DIR}/windows/installer.nsh'")
set(CPACK_NSIS_EXTRA_PREINSTALL_COMMANDS "!insertmacro KRYNDAL_REPLACE_EARLIER_INSTALLATION")
set(CPACK_NSIS_EXTRA_INSTALL_COMMANDS "!insertmacro KRYNDAL_NOTE_INSTALL_LOCATION")
set(CPACK_NSIS_EXTRA_UNINSTALL_COMMANDS "!insertmacro KRYNDAL_SPARE_ANOTHER_INSTALLATION")

include(CPack)
