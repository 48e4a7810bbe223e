# Replays: the real game run headless from a seed and a script, checked frame by
# frame, compared run against run and against the golden results recorded with it.
include(${CMAKE_CURRENT_LIST_DIR}/support/TestSupport.cmake)

file(GLOB KRYNDAL_REPLAY_TESTS CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/replay/*.cpp)
add_executable(kryndal_replay_tests ${KRYNDAL_REPLAY_TESTS})
target_link_libraries(kryndal_replay_tests PRIVATE kryndal_test_support kryndal_headless_main)
gtest_discover_tests(kryndal_replay_tests
    TEST_PREFIX "replay."
    PROPERTIES TIMEOUT 600 LABELS replay
    DISCOVERY_TIMEOUT 60)

# The developer's replay player: plays a script headless and prints the result.
add_executable(kryndal_replay ${CMAKE_CURRENT_LIST_DIR}/tools/kryndal_replay.cpp)
target_link_libraries(kryndal_replay PRIVATE kryndal_test_support)
target_compile_definitions(kryndal_replay_tests
    PRIVATE KRYNDAL_GOLDEN_DIR="${CMAKE_CURRENT_LIST_DIR}/replay/golden")
