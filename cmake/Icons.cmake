# The launcher's icon: the window icon the game draws, rendered by a build tool at
# each size of the desktop's hicolor theme (each drawn at its own size, so every one
# is sharp) and installed there under the application id. The repository keeps no
# image files; libpng is needed only to build.
find_package(PNG REQUIRED)

add_executable(kryndal_render_icon ${PROJECT_SOURCE_DIR}/tools/render_icon.cpp)
target_link_libraries(kryndal_render_icon PRIVATE kryndal_lib PNG::PNG)

set(KRYNDAL_ICON_SIZES 48 64 128 256)
set(kryndal_icon_files)
foreach(size ${KRYNDAL_ICON_SIZES})
    set(dir ${PROJECT_BINARY_DIR}/icons/hicolor/${size}x${size}/apps)
    set(png ${dir}/${KRYNDAL_APP_ID}.png)
    add_custom_command(OUTPUT ${png}
                       COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
                       COMMAND kryndal_render_icon ${size} ${png}
                       DEPENDS kryndal_render_icon
                       COMMENT "Drawing the ${size} x ${size} icon")
    list(APPEND kryndal_icon_files ${png})
    install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_target(kryndal_icons ALL DEPENDS ${kryndal_icon_files})
