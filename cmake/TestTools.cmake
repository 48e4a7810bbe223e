# Decides whether the test suite and the benchmarks are built, and how the tests that
# drive outside programs treat a missing one.
#
# KRYNDAL_TESTS and KRYNDAL_BENCHMARKS take ON (build them; stop here, naming what is
# missing, if their library is absent), OFF, or AUTO (the default: build them when
# their library is here, else leave them out and say so in one line). The tests need
# GoogleTest only, the benchmarks Google Benchmark only; the game itself never
# depends on either.
#
# The end-to-end and packaging tests are configured whenever the tests are; each one
# looks for the programs it drives when it runs and skips itself (ctest's skip, exit
# 77), naming the first one missing. KRYNDAL_TESTS_STRICT=ON (the test command's
# preset) asks for all of them at configure time instead and makes every skip a
# failure, so a run that leaves anything out cannot pass.
set(KRYNDAL_TESTS AUTO CACHE STRING "Build the test suite: ON, OFF or AUTO")
set(KRYNDAL_BENCHMARKS AUTO CACHE STRING "Build the benchmarks: ON, OFF or AUTO")
set_property(CACHE KRYNDAL_TESTS PROPERTY STRINGS ON OFF AUTO)
set_property(CACHE KRYNDAL_BENCHMARKS PROPERTY STRINGS ON OFF AUTO)
option(KRYNDAL_TESTS_STRICT "Require every program the tests drive; a skipped test fails" OFF)

# The programs the end-to-end, packaging and figures tests drive, named by the Debian
# package that has them.
set(KRYNDAL_TEST_PROGRAMS
    Xvfb=xvfb xdotool=xdotool xwininfo=x11-utils xprop=x11-utils import=imagemagick
    convert=imagemagick weston=weston gdb=gdb dpkg-shlibdeps=dpkg-dev file=file
    lintian=lintian appstreamcli=appstream desktop-file-validate=desktop-file-utils
    hardening-check=devscripts git=git xauth=xauth openbox=openbox wmctrl=wmctrl
    xmessage=x11-utils compare=imagemagick pulseaudio=pulseaudio pactl=pulseaudio-utils
    setpriv=util-linux i3=i3-wm i3-msg=i3-wm Xephyr=xserver-xephyr xcompmgr=xcompmgr)

# The tiers: every test carries at least one of these labels, and may carry others;
# the quick tier is unit and replay.
set(KRYNDAL_TEST_LABELS unit replay e2e packaging soak figures)

# Sets <result> to TRUE or FALSE for one of the two options, given what it needs and
# did not find.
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

# The programs are looked for only to say up front which tests will skip, or, when
# strict, to stop before a long build that could not pass. They are looked for on
# the PATH alone, as the test scripts look for them when they run.
if(KRYNDAL_BUILD_TESTS)
    set(kryndal_programs_missing)
    foreach(entry ${KRYNDAL_TEST_PROGRAMS})
        string(REPLACE "=" ";" entry "${entry}")
        list(GET entry 0 program)
        list(GET entry 1 package)
        find_program(kryndal_tool_${program} ${program} NO_CACHE NO_CMAKE_SYSTEM_PATH)
        if(NOT kryndal_tool_${program})
            list(APPEND kryndal_programs_missing "${program} (${package})")
        endif()
    endforeach()
    if(kryndal_programs_missing)
        list(JOIN kryndal_programs_missing ", " kryndal_programs_text)
        if(KRYNDAL_TESTS_STRICT)
            message(FATAL_ERROR "KRYNDAL_TESTS_STRICT=ON but the tests cannot all run: missing "
                                "${kryndal_programs_text}. Run scripts/install-deps.sh --tests.")
        endif()
        message(STATUS "kryndal: the end-to-end and packaging tests that need "
                       "${kryndal_programs_text} will skip themselves; "
                       "scripts/install-deps.sh --tests installs them")
    endif()
endif()

# Called at the end of each folder that declares tests, once they are all declared:
# every test carries one of the labels the tiers are made of, and under
# KRYNDAL_TESTS_STRICT no test may skip. Tests that GoogleTest discovers at build
# time get their labels where they are discovered.
function(kryndal_finish_tests)
    get_property(tests DIRECTORY PROPERTY TESTS)
    foreach(test ${tests})
        get_property(labels TEST ${test} PROPERTY LABELS)
        set(known FALSE)
        foreach(label ${labels})
            if(label IN_LIST KRYNDAL_TEST_LABELS)
                set(known TRUE)
            endif()
        endforeach()
        if(NOT known)
            list(JOIN KRYNDAL_TEST_LABELS ", " label_text)
            message(FATAL_ERROR "kryndal: the test ${test} has no tier label (one of "
                                "${label_text}); set its LABELS")
        endif()
        if(KRYNDAL_TESTS_STRICT)
            set_property(TEST ${test} PROPERTY SKIP_RETURN_CODE)
        endif()
    endforeach()
endfunction()
