# Release builds carry the hardening Debian builds its packages with (dpkg-buildflags
# with hardening=+all): a strong stack protector, fortified libc calls, control-flow
# protection where the target has it, position-independent executables and
# read-only relocations bound at start-up. None of it touches floating point, so
# the game's arithmetic (and -ffp-contract=off) is unchanged.
# KRYNDAL_HARDENING=OFF leaves it out, to measure what it costs.
option(KRYNDAL_HARDENING "Build Release with Debian's hardening flags" ON)
include(CheckCXXCompilerFlag)
include(CheckPIESupported)

set(KRYNDAL_HARDENING_COMPILE -fstack-protector-strong -Wformat -Werror=format-security)
# The fortified calls need the optimiser; in an unoptimised build the header warns.
set(KRYNDAL_HARDENING_DEFINES _FORTIFY_SOURCE=2)
check_cxx_compiler_flag(-fcf-protection KRYNDAL_HAS_CF_PROTECTION)
if(KRYNDAL_HAS_CF_PROTECTION)
    list(APPEND KRYNDAL_HARDENING_COMPILE -fcf-protection)
endif()
if(WIN32)
    # Windows executables have no relocations to make read-only (the mingw linker
    # knows no -z); mingw's stack protector and fortified calls live in libssp,
    # which gcc links when told of the protector at the link too. The C and C++
    # runtimes and winpthreads are linked in, so the game needs no DLL beside SDL's.
    set(KRYNDAL_HARDENING_LINK -fstack-protector-strong)
    add_link_options(-static)
else()
    set(KRYNDAL_HARDENING_LINK -Wl,-z,relro -Wl,-z,now)
endif()

set(kryndal_release "$<AND:$<CONFIG:Release>,$<BOOL:${KRYNDAL_HARDENING}>>")
add_compile_options("$<${kryndal_release}:${KRYNDAL_HARDENING_COMPILE}>")
add_compile_definitions("$<${kryndal_release}:${KRYNDAL_HARDENING_DEFINES}>")
add_link_options("$<${kryndal_release}:${KRYNDAL_HARDENING_LINK}>")

check_pie_supported(LANGUAGES CXX)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
