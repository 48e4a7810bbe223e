# pixman, which scales the picture into the window, for the system the game is built
# for: on Linux the machine's own (libpixman-1-dev); in a cross build (Windows, the
# browser) the static one scripts/windows.sh or scripts/web.sh built into its
# prefix from Debian's source, and never the build machine's. Gives
# PkgConfig::PIXMAN.
include_guard(GLOBAL)

find_package(PkgConfig REQUIRED)
if(CMAKE_CROSSCOMPILING)
    # pkg-config reads only the .pc files under the cross build's find roots (the
    # prefix with the libraries built for the system, the toolchain's own), as
    # find_library looks only there; set here, so that a configure cmake runs again
    # by itself, without the environment emcmake gave the first, sees the same.
    set(kryndal_pc_dirs)
    foreach(root ${CMAKE_FIND_ROOT_PATH})
        list(APPEND kryndal_pc_dirs ${root}/lib/pkgconfig ${root}/share/pkgconfig)
    endforeach()
    list(JOIN kryndal_pc_dirs ":" kryndal_pc_libdir)
    set(ENV{PKG_CONFIG_LIBDIR} "${kryndal_pc_libdir}")
    set(ENV{PKG_CONFIG_PATH} "")
    set(PKG_CONFIG_USE_CMAKE_PREFIX_PATH OFF)
    # The cache of an earlier configure may hold what another search found (the
    # build machine's pixman); look again every time.
    unset(__pkg_config_checked_PIXMAN CACHE)
    unset(pkgcfg_lib_PIXMAN_pixman-1 CACHE)
endif()
pkg_check_modules(PIXMAN REQUIRED IMPORTED_TARGET pixman-1)

if(CMAKE_CROSSCOMPILING)
    set(kryndal_pixman_library "${pkgcfg_lib_PIXMAN_pixman-1}")
    set(kryndal_pixman_ours FALSE)
    foreach(root ${CMAKE_FIND_ROOT_PATH})
        cmake_path(IS_PREFIX root "${kryndal_pixman_library}" NORMALIZE kryndal_pixman_under)
        if(kryndal_pixman_library AND kryndal_pixman_under)
            set(kryndal_pixman_ours TRUE)
        endif()
    endforeach()
    if(NOT kryndal_pixman_ours)
        message(FATAL_ERROR "the ${KRYNDAL_SYSTEM} build links pixman from "
                            "'${kryndal_pixman_library}', which is not under its prefix "
                            "(${CMAKE_FIND_ROOT_PATH}); scripts/${KRYNDAL_SYSTEM}.sh builds it there")
    endif()
endif()
