# The direction of the includes between the folders of src/, as cmake/Layers.cmake
# states it.
add_test(NAME layout.includes
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/layout/check-includes.sh
                 ${PROJECT_SOURCE_DIR}/src ${KRYNDAL_LAYERS})
set_tests_properties(layout.includes PROPERTIES LABELS unit)
# The checker on a small tree of its own, each line of the layers broken once.
add_test(NAME layout.includes_refuses
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/layout/check-includes-cases.sh
                 ${CMAKE_CURRENT_LIST_DIR}/layout/check-includes.sh)
set_tests_properties(layout.includes_refuses PROPERTIES LABELS unit)

# The same lines, held by the build: a file of one folder is compiled with exactly the
# include paths its library compiles with, and a header across a forbidden line is not
# there to be found. Each case compiles one include as a file of that folder would,
# from the folder itself, where a quoted include looks first; the allowed ones show
# that the forbidden ones fail for no other reason. An entry file's cases show that
# what its executable links shows it the folders under its row and no more: from
# src/main, its own folder, a quoted include no longer finds every folder beside it.
# The build can hold an entry file only to what its row's libraries show (the web
# page's sees no seam; the desktop's no system's private headers), and
# layout.includes holds it to its row itself.
set(KRYNDAL_LAYER_CASES
    "objects|platform/Window.h|forbidden"
    "view|platform/Window.h|forbidden"
    "gfx|scene/Sprite.h|forbidden"
    "base|gfx/Surface.h|forbidden"
    "audio|system/Watchdog.h|forbidden"
    "core|system/Video.h|forbidden"
    "platform|linux/x11/X11Watch.h|forbidden"
    "main/main_web.cpp|system/Video.h|forbidden"
    "scene|gfx/Picture.h|allowed"
    "core|platform/Window.h|allowed"
    "platform|system/Video.h|allowed"
    "main/main_web.cpp|base/FixedStep.h|allowed"
    "main/main.cpp|system/Watchdog.h|allowed")
# The chosen system's own headers are its folder's alone, the desktop entry's seam or
# not.
file(GLOB_RECURSE KRYNDAL_SYSTEM_HEADERS RELATIVE ${PROJECT_SOURCE_DIR}/src
     ${PROJECT_SOURCE_DIR}/src/${KRYNDAL_SYSTEM}/*.h)
if(KRYNDAL_SYSTEM_HEADERS)
    list(GET KRYNDAL_SYSTEM_HEADERS 0 system_header)
    list(APPEND KRYNDAL_LAYER_CASES "main/main.cpp|${system_header}|forbidden")
endif()
foreach(case ${KRYNDAL_LAYER_CASES})
    string(REPLACE "|" ";" fields "${case}")
    list(GET fields 0 folder)
    list(GET fields 1 header)
    list(GET fields 2 verdict)
    kryndal_layer_target(${folder} target)
    # A folder's files compile with its library's include paths; an entry file sees
    # what the libraries of its row show it.
    set(paths INCLUDE_DIRECTORIES)
    set(where ${PROJECT_SOURCE_DIR}/src/${folder})
    if(folder MATCHES "\\.cpp$")
        set(paths INTERFACE_INCLUDE_DIRECTORIES)
        get_filename_component(where ${where} DIRECTORY)
    endif()
    string(MAKE_C_IDENTIFIER "${folder}_${header}" name)
    add_test(NAME layout.build.${name}
             COMMAND ${CMAKE_CXX_COMPILER} -std=c++20 -fsyntax-only
                     "-I$<JOIN:$<TARGET_PROPERTY:${target},${paths}>,;-I>"
                     -include ${header} -x c++ /dev/null
             COMMAND_EXPAND_LISTS
             # -include looks in the working folder first, as a quoted include in a
             # file there does.
             WORKING_DIRECTORY ${where})
    set_tests_properties(layout.build.${name} PROPERTIES LABELS unit)
    if(verdict STREQUAL "forbidden")
        set_tests_properties(layout.build.${name} PROPERTIES
                             PASS_REGULAR_EXPRESSION "${header}: No such file or directory")
    endif()
endforeach()
