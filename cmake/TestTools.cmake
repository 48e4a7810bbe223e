# Decides whether the test suite and the benchmarks are built. KRYNDAL_TESTS and
# KRYNDAL_BENCHMARKS take ON (build them; stop here, naming what is missing, if
# anything they need is absent), OFF, or AUTO (the default: build them when all they
# need is here, else leave them out and say so in one line). The game itself never
# depends on any of it.
set(KRYNDAL_TESTS AUTO CACHE STRING "Build the test suite: ON, OFF or AUTO")
set(KRYNDAL_BENCHMARKS AUTO CACHE STRING "Build the benchmarks: ON, OFF or AUTO")
set_property(CACHE KRYNDAL_TESTS PROPERTY STRINGS ON OFF AUTO)
set_property(CACHE KRYNDAL_BENCHMARKS PROPERTY STRINGS ON OFF AUTO)

# The programs the suite drives: the real window under Xvfb, the package checks and
# the validators of the desktop metadata. Named by the Debian package that has them.
set(KRYNDAL_TEST_PROGRAMS
    Xvfb=xvfb xdotool=xdotool xwininfo=x11-utils xprop=x11-utils import=imagemagick
    convert=imagemagick dpkg-shlibdeps=dpkg-dev file=file lintian=lintian
    appstreamcli=appstream desktop-file-validate=desktop-file-utils
    hardening-check=devscripts git=git)

# Sets <result> to TRUE or FALSE and <missing> to what is absent, for one of the two
# options, given the things it needs found or not.
function(kryndal_decide option what missing_list result)
    string(TOUPPER "${${option}}" choice)
    if(choice STREQUAL "OFF" OR choice STREQUAL "FALSE" OR choice STREQUAL "0")
        set(${result} FALSE PARENT_SCOPE)
    elseif(missing_list STREQUAL "")
        set(${result} TRUE PARENT_SCOPE)
    elseif(choice STREQUAL "AUTO")
        list(JOIN missing_list ", " missing_text)
        set_property(GLOBAL APPEND PROPERTY KRYNDAL_LEFT_OUT "${what} (missing ${missing_text})")
        set(${result} FALSE PARENT_SCOPE)
    else()
        list(JOIN missing_list ", " missing_text)
        message(FATAL_ERROR "${option}=${${option}} but ${what} cannot be built: missing "
                            "${missing_text}. Run scripts/install-deps.sh --tests.")
    endif()
endfunction()

set(kryndal_tests_missing)
find_package(GTest QUIET)
if(NOT GTest_FOUND)
    list(APPEND kryndal_tests_missing "GoogleTest (libgtest-dev)")
endif()
find_package(X11 QUIET)
if(NOT X11_FOUND)
    list(APPEND kryndal_tests_missing "Xlib (libx11-dev)")
endif()
foreach(entry ${KRYNDAL_TEST_PROGRAMS})
    string(REPLACE "=" ";" entry "${entry}")
    list(GET entry 0 program)
    list(GET entry 1 package)
    find_program(KRYNDAL_TOOL_${program} ${program})
    if(NOT KRYNDAL_TOOL_${program})
        list(APPEND kryndal_tests_missing "${program} (${package})")
    endif()
endforeach()
kryndal_decide(KRYNDAL_TESTS "the tests" "${kryndal_tests_missing}" KRYNDAL_BUILD_TESTS)

set(kryndal_bench_missing)
find_package(benchmark QUIET)
if(NOT benchmark_FOUND)
    list(APPEND kryndal_bench_missing "Google Benchmark (libbenchmark-dev)")
endif()
kryndal_decide(KRYNDAL_BENCHMARKS "the benchmarks" "${kryndal_bench_missing}"
               KRYNDAL_BUILD_BENCHMARKS)

get_property(kryndal_left_out GLOBAL PROPERTY KRYNDAL_LEFT_OUT)
if(kryndal_left_out)
    list(JOIN kryndal_left_out "; " kryndal_left_out_text)
    message(STATUS "kryndal: building the game without ${kryndal_left_out_text}; "
                   "scripts/install-deps.sh --tests installs them")
endif()
