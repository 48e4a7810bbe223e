# The replay runner, the frame fingerprint, the game's digest, the game checker,
# the tour script and the whole stretch the window tests compare with, shared by the
# replay tests, the soak, the fuzz target, the window tests and the benchmarks; with
# them the headers of the harness that sets a game up by hand. Each suite includes
# this file.
include_guard(GLOBAL)

add_library(kryndal_test_support STATIC
    ${CMAKE_CURRENT_LIST_DIR}/FrameHash.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GameDigest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GameChecker.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Replay.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TourScript.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WholeStretch.cpp)
target_include_directories(kryndal_test_support PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(kryndal_test_support PUBLIC kryndal_lib)

set(KRYNDAL_HEADLESS_ENV "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")

# The checks need no fuzzing coverage of their own: it would only slow every frame
# and steer the fuzzer toward the checker's branches rather than the game's.
if(KRYNDAL_FUZZ)
    target_compile_options(kryndal_test_support PRIVATE -fno-sanitize=fuzzer-no-link)
endif()
