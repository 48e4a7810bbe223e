# Cross-builds for 64-bit Windows with Debian's mingw-w64 compilers, the "posix"
# flavour (its std::thread and std::condition_variable run on winpthreads).
# Libraries built for Windows are looked for only under CMAKE_FIND_ROOT_PATH (the
# prefix scripts/windows.sh fills, given as KRYNDAL_WINDOWS_PREFIX), never among
# the Linux ones; the build's own tools (cmake, gzip) still come from the host.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(kryndal_mingw x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${kryndal_mingw}-gcc-posix)
set(CMAKE_CXX_COMPILER ${kryndal_mingw}-g++-posix)
set(CMAKE_RC_COMPILER ${kryndal_mingw}-windres)
set(CMAKE_AR ${kryndal_mingw}-gcc-ar-posix CACHE FILEPATH "")
set(CMAKE_RANLIB ${kryndal_mingw}-gcc-ranlib-posix CACHE FILEPATH "")

if(DEFINED ENV{KRYNDAL_WINDOWS_PREFIX} AND NOT KRYNDAL_WINDOWS_PREFIX)
    set(KRYNDAL_WINDOWS_PREFIX $ENV{KRYNDAL_WINDOWS_PREFIX})
endif()
set(CMAKE_FIND_ROOT_PATH /usr/${kryndal_mingw} ${KRYNDAL_WINDOWS_PREFIX})
# try_compile projects see the same prefix.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES KRYNDAL_WINDOWS_PREFIX)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Tests and other built programs run under wine when the build runs them.
find_program(KRYNDAL_WINE wine)
if(KRYNDAL_WINE)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${KRYNDAL_WINE})
endif()
