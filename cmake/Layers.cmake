# The game's code as one static library per folder of src/, each linking only the
# folders under it. A folder's headers are seen only by the folders that link it:
# each library shows its dependents an include tree of its own (under the build
# folder, one link per header of the folder), never src/ as a whole, so an include
# across a forbidden line fails to build with "No such file or directory". The
# seam between the platform and the operating system is the folder src/system: its
# headers, and in src/system/null a file for each that does nothing the system
# needs. Each system is a folder of src/ of its own (src/linux, ...), in subfolders
# by subsystem as the system likes, and the chosen one's files join the seam's
# library: the implementation of a seam header Foo.h is the one Foo.cpp under the
# system's folder, or src/system/null/Foo.cpp where the system has none.
#
# KRYNDAL_LAYERS is the one statement of which folder may use which: "folder:used
# ...|used privately ...". A folder used privately is seen by the folder's own files
# and by no one who uses the folder in turn. An entry file (a name ending in .cpp)
# has a row of its own, "main/file.cpp:used ...": the folders its executable links
# and so the only ones whose headers it sees. The entry files lie in src/main, a
# folder of their own with no headers, because a quoted include looks beside the
# including file first: from the top of src/ it would find every folder there. The
# row "seam=system ..." names the folders of the systems that implement the seam
# folder: a system's files see what the seam's files see and their own folder, and
# no one else sees a system's headers. The libraries are made from the table, and
# tests/layout/check-includes.sh reads it to name every include that points the
# wrong way.

set(KRYNDAL_LAYERS
    "base:"
    "gfx:base"
    "scene:gfx base"
    "objects:scene gfx base"
    "view:scene gfx base"
    "audio:base"
    "system:base"
    "platform:gfx base|system"
    "core:view objects audio platform scene gfx base"
    "main/main.cpp:core system"
    "main/main_web.cpp:core base"
    "system=linux windows web")

set(KRYNDAL_INCLUDE_TREES ${CMAKE_BINARY_DIR}/include)

# The target name of a folder or an entry file: system -> kryndal_system,
# main/main_web.cpp -> kryndal_main_web.
function(kryndal_layer_target folder out)
    string(REGEX REPLACE ".*/" "" leaf "${folder}")
    string(REGEX REPLACE "\\.cpp$" "" leaf "${leaf}")
    set(${out} kryndal_${leaf} PARENT_SCOPE)
endfunction()

# The include tree a folder shows its dependents: <tree>/<folder>/<header> links to
# src/<folder>/<header>, the folder's own headers only (not its subfolders').
function(kryndal_layer_include_tree folder target)
    set(tree ${KRYNDAL_INCLUDE_TREES}/${target})
    file(REMOVE_RECURSE ${tree})
    file(MAKE_DIRECTORY ${tree}/${folder})
    file(GLOB headers CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${folder}/*.h)
    foreach(header ${headers})
        get_filename_component(name ${header} NAME)
        file(CREATE_LINK ${header} ${tree}/${folder}/${name} SYMBOLIC)
    endforeach()
    target_include_directories(${target} PUBLIC ${tree})
endfunction()

# The files the chosen system's part of the seam is made of: every .cpp under the
# system's folder, and the null file of each seam header it has no file of its own
# for.
function(kryndal_system_sources seam system out)
    set(root ${PROJECT_SOURCE_DIR}/src)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${root}/${system}/*.cpp)
    set(names "")
    foreach(source ${sources})
        get_filename_component(name ${source} NAME)
        if(name IN_LIST names)
            message(FATAL_ERROR "src/${system} has two files named ${name}: "
                                "a file's name says which seam header it implements")
        endif()
        list(APPEND names ${name})
    endforeach()
    file(GLOB nulls CONFIGURE_DEPENDS ${root}/${seam}/null/*.cpp)
    foreach(null ${nulls})
        get_filename_component(name ${null} NAME)
        if(NOT name IN_LIST names)
            list(APPEND sources ${null})
        endif()
    endforeach()
    set(${out} ${sources} PARENT_SCOPE)
endfunction()

# Makes every folder's library from KRYNDAL_LAYERS, for the system `system`, one of
# the folders of the table's "seam=system ..." row. `system_sources` are the chosen
# system's files (kryndal_system_sources), which join the seam's library; it shows
# them the system's own private headers as well, its subfolders' included. The null
# files alone make kryndal_system_null, which every build compiles, so that the null
# system a new one starts from stays whole even where no system uses a file. An
# entry file's row becomes an interface library of the same kind of name
# (kryndal_main), linking the folders it may use, for its executable to link and
# nothing more.
function(kryndal_add_layers system)
    set(seam "")
    foreach(entry ${KRYNDAL_LAYERS})
        if(entry MATCHES "^([^:=]+)=(.*)$")
            set(seam ${CMAKE_MATCH_1})
            separate_arguments(systems UNIX_COMMAND "${CMAKE_MATCH_2}")
        endif()
    endforeach()
    if(NOT system IN_LIST systems)
        message(FATAL_ERROR "the system ${system} is none of the layers' systems (${systems})")
    endif()
    foreach(entry ${KRYNDAL_LAYERS})
        if(entry MATCHES "=")
            continue()
        endif()
        string(REPLACE ":" ";" parts "${entry}")
        list(GET parts 0 folder)
        kryndal_layer_target(${folder} target)
        if(folder MATCHES "\\.cpp$")
            if(NOT folder MATCHES "^main/[^/]+$")
                message(FATAL_ERROR "the entry file ${folder} of the layers must lie in src/main: "
                                    "elsewhere a quoted include could find the folders beside it")
            endif()
            list(GET parts 1 uses)
            separate_arguments(uses)
            add_library(${target} INTERFACE)
            foreach(used ${uses})
                kryndal_layer_target(${used} used_target)
                target_link_libraries(${target} INTERFACE ${used_target})
            endforeach()
            continue()
        endif()
        file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${folder}/*.cpp)
        if(folder STREQUAL seam)
            kryndal_system_sources(${seam} ${system} system_sources)
            list(APPEND sources ${system_sources})
        endif()
        add_library(${target} STATIC ${sources})
        kryndal_layer_include_tree(${folder} ${target})
        set(uses "")
        list(LENGTH parts count)
        if(count GREATER 1)
            list(GET parts 1 uses)
        endif()
        string(REPLACE "|" ";" uses "${uses};")
        list(GET uses 0 public_uses)
        list(GET uses 1 private_uses)
        separate_arguments(public_uses)
        separate_arguments(private_uses)
        foreach(used ${public_uses})
            kryndal_layer_target(${used} used_target)
            target_link_libraries(${target} PUBLIC ${used_target})
        endforeach()
        foreach(used ${private_uses})
            kryndal_layer_target(${used} used_target)
            target_link_libraries(${target} PRIVATE ${used_target})
        endforeach()
    endforeach()
    # The chosen system's private headers, for its own files only, each at its path
    # under src/ (linux/x11/X11Watch.h).
    set(root ${PROJECT_SOURCE_DIR}/src)
    kryndal_layer_target(${seam} seam_target)
    set(tree ${KRYNDAL_INCLUDE_TREES}/${seam_target}_${system})
    file(REMOVE_RECURSE ${tree})
    file(MAKE_DIRECTORY ${tree}/${system})
    file(GLOB_RECURSE headers CONFIGURE_DEPENDS RELATIVE ${root} ${root}/${system}/*.h)
    foreach(header ${headers})
        get_filename_component(folder ${tree}/${header} DIRECTORY)
        file(MAKE_DIRECTORY ${folder})
        file(CREATE_LINK ${root}/${header} ${tree}/${header} SYMBOLIC)
    endforeach()
    target_include_directories(${seam_target} PRIVATE ${tree})
    file(GLOB nulls CONFIGURE_DEPENDS ${root}/${seam}/null/*.cpp)
    add_library(${seam_target}_null STATIC ${nulls})
    target_link_libraries(${seam_target}_null PRIVATE kryndal_base)
    target_include_directories(${seam_target}_null PRIVATE ${KRYNDAL_INCLUDE_TREES}/${seam_target})
endfunction()
