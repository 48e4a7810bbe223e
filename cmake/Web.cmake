# The browser build (KRYNDAL_SYSTEM=web, with emscripten's toolchain through
# emcmake): the same rules, objects, view and audio as the desktop, the page's own
# system pieces from src/web, SDL2, SDL2_ttf (on freetype),
# SDL2_mixer and pixman built from Debian's sources by scripts/web.sh, and the two
# faces from fonts-liberation packed into the page's data file. The page is
# kryndal.html with kryndal.js, kryndal.wasm and kryndal.data beside it.
include_guard(GLOBAL)

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
if(NOT CMAKE_BUILD_TYPE)
    set(CMAKE_BUILD_TYPE Release CACHE STRING "Build type" FORCE)
endif()

find_package(SDL2 REQUIRED CONFIG)
find_package(SDL2_ttf REQUIRED CONFIG)
find_package(SDL2_mixer REQUIRED CONFIG)
# The same scaler as the desktop's, on the pixman scripts/web.sh built.
include(${CMAKE_CURRENT_LIST_DIR}/Pixman.cmake)

set(KRYNDAL_WEB_FONT_DIR /usr/share/fonts/truetype/liberation
    CACHE PATH "Where Debian's fonts-liberation keeps the faces the page packs")
foreach(face LiberationMono-Bold.ttf LiberationSans-Bold.ttf)
    if(NOT EXISTS ${KRYNDAL_WEB_FONT_DIR}/${face})
        message(FATAL_ERROR "the page packs ${KRYNDAL_WEB_FONT_DIR}/${face}, which is missing "
                            "(Debian's fonts-liberation provides it)")
    endif()
endforeach()

# The libraries, static, whatever SDL's and its friends' configs call them.
set(KRYNDAL_WEB_LIBRARIES)
foreach(lib SDL2::SDL2 SDL2_ttf::SDL2_ttf SDL2_mixer::SDL2_mixer)
    if(TARGET ${lib})
        list(APPEND KRYNDAL_WEB_LIBRARIES ${lib})
    elseif(TARGET ${lib}-static)
        list(APPEND KRYNDAL_WEB_LIBRARIES ${lib}-static)
    else()
        message(FATAL_ERROR "the browser build finds no CMake target ${lib}")
    endif()
endforeach()

add_compile_options(-Wall -Wextra -Wpedantic)
# The game's errors are exceptions, which emscripten only catches when asked.
add_compile_options(-fexceptions)

# One library per folder of src/, as on the desktop, with the page's own system
# folder (src/web).
include(${CMAKE_CURRENT_LIST_DIR}/Layers.cmake)
kryndal_add_layers(web)
# The same multiply-add rule as the desktop build.
target_compile_options(kryndal_base PUBLIC -ffp-contract=off)
list(GET KRYNDAL_WEB_LIBRARIES 0 KRYNDAL_WEB_SDL2)
list(GET KRYNDAL_WEB_LIBRARIES 1 KRYNDAL_WEB_SDL2_TTF)
list(GET KRYNDAL_WEB_LIBRARIES 2 KRYNDAL_WEB_SDL2_MIXER)
target_link_libraries(kryndal_gfx PRIVATE ${KRYNDAL_WEB_SDL2} ${KRYNDAL_WEB_SDL2_TTF})
target_link_libraries(kryndal_audio PRIVATE ${KRYNDAL_WEB_SDL2} ${KRYNDAL_WEB_SDL2_MIXER})
target_link_libraries(kryndal_platform PRIVATE ${KRYNDAL_WEB_LIBRARIES} PkgConfig::PIXMAN)
target_link_libraries(kryndal_system PRIVATE ${KRYNDAL_WEB_SDL2})
target_link_libraries(kryndal_system_null PRIVATE ${KRYNDAL_WEB_SDL2})

# What every program of the page's links beside the game's folders: SDL and its
# friends, and the options of emscripten's link.
add_library(kryndal_web_link INTERFACE)
target_link_libraries(kryndal_web_link INTERFACE ${KRYNDAL_WEB_LIBRARIES})
# SDL2's audio resumes the page's AudioContext on the first key through these two,
# which a self-built SDL2 does not pull in by itself. The list goes through a file,
# as its dollar signs would not survive the build tool's shell.
set(KRYNDAL_WEB_LIBRARY_FUNCS ${CMAKE_CURRENT_BINARY_DIR}/library-funcs.json)
file(WRITE ${KRYNDAL_WEB_LIBRARY_FUNCS} "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")
target_link_options(kryndal_web_link INTERFACE -fexceptions -sALLOW_MEMORY_GROWTH=1
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${KRYNDAL_WEB_LIBRARY_FUNCS})

# The whole game's code for the tests built for node, as on the desktop.
add_library(kryndal_lib INTERFACE)
target_include_directories(kryndal_lib INTERFACE ${CMAKE_CURRENT_SOURCE_DIR}/src)
target_link_libraries(kryndal_lib INTERFACE kryndal_core kryndal_system kryndal_web_link)

# The page links the folders main/main_web.cpp's row of the layers names, and sees only
# the headers their libraries show it.
add_executable(kryndal ${CMAKE_CURRENT_SOURCE_DIR}/src/main/main_web.cpp)
target_link_libraries(kryndal PRIVATE kryndal_main_web kryndal_web_link)
set_target_properties(kryndal PROPERTIES SUFFIX .html)
set(KRYNDAL_WEB_SHELL ${CMAKE_CURRENT_SOURCE_DIR}/src/web/shell.html)
target_link_options(kryndal PRIVATE -sENVIRONMENT=web --shell-file ${KRYNDAL_WEB_SHELL}
    # Debian's emcc 3.1.6 fails minifying the page.
    -sMINIFY_HTML=0
    "SHELL:--preload-file ${KRYNDAL_WEB_FONT_DIR}/LiberationMono-Bold.ttf@/fonts/LiberationMono-Bold.ttf"
    "SHELL:--preload-file ${KRYNDAL_WEB_FONT_DIR}/LiberationSans-Bold.ttf@/fonts/LiberationSans-Bold.ttf")
set_property(TARGET kryndal APPEND PROPERTY LINK_DEPENDS ${KRYNDAL_WEB_SHELL})

# The game's window icon as RGBA bytes, drawn under node for the site's PNG icons.
add_executable(kryndal_icon_pixels ${CMAKE_CURRENT_SOURCE_DIR}/tools/icon_pixels.cpp)
target_link_libraries(kryndal_icon_pixels PRIVATE kryndal_lib)
# Node reads its WebAssembly from the file, synchronously (its own fetch takes no
# file paths).
target_link_options(kryndal_icon_pixels PRIVATE -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1
    -sWASM_ASYNC_COMPILATION=0)

# The folder to put on a web host: the page as index.html and the three files it
# loads, the icons, the web app manifest and the service worker for offline play
# (scripts/lib/site.js), a .gz beside each file a host may send compressed; and
# the same files, without the .gz, zipped for a game host's upload.
find_program(KRYNDAL_NODE node REQUIRED)
set(KRYNDAL_WEB_SITE ${CMAKE_CURRENT_BINARY_DIR}/site CACHE PATH "Where the page is assembled")
set(KRYNDAL_WEB_ZIP ${CMAKE_CURRENT_BINARY_DIR}/kryndal-web.zip)
set(KRYNDAL_WEB_SITE_FILES index.html kryndal.js kryndal.wasm kryndal.data manifest.webmanifest
    sw.js icon-192.png icon-512.png)
add_dependencies(kryndal kryndal_icon_pixels)
add_custom_command(TARGET kryndal POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E make_directory ${KRYNDAL_WEB_SITE}
    COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE_DIR:kryndal>/kryndal.html ${KRYNDAL_WEB_SITE}/index.html
    COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE_DIR:kryndal>/kryndal.js
            $<TARGET_FILE_DIR:kryndal>/kryndal.wasm $<TARGET_FILE_DIR:kryndal>/kryndal.data
            ${KRYNDAL_WEB_SITE}
    COMMAND ${KRYNDAL_NODE} ${CMAKE_CURRENT_SOURCE_DIR}/scripts/lib/site.js ${KRYNDAL_WEB_SITE}
            $<TARGET_FILE:kryndal_icon_pixels>
    COMMAND ${CMAKE_COMMAND} -E rm -f ${KRYNDAL_WEB_ZIP}
    COMMAND ${CMAKE_COMMAND} -E chdir ${KRYNDAL_WEB_SITE}
            ${CMAKE_COMMAND} -E tar cf ${KRYNDAL_WEB_ZIP} --format=zip ${KRYNDAL_WEB_SITE_FILES}
    VERBATIM)
set_property(TARGET kryndal APPEND PROPERTY LINK_DEPENDS
             ${CMAKE_CURRENT_SOURCE_DIR}/scripts/lib/site.js)

if(KRYNDAL_TESTS STREQUAL "ON")
    include(${CMAKE_CURRENT_LIST_DIR}/WebTests.cmake)
endif()
