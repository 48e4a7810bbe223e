# Replays: the real game run headless from a seed and a script, checked frame by
# frame, and compared run against run.
include(${CMAKE_CURRENT_LIST_DIR}/support/TestSupport.cmake)

file(GLOB KRYNDAL_REPLAY_TESTS CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/replay/*.cpp)
add_executable(kryndal_replay_tests ${KRYNDAL_REPLAY_TESTS})
target_link_libraries(kryndal_replay_tests PRIVATE kryndal_test_support kryndal_headless_main)
gtest_discover_tests(kryndal_replay_tests
    TEST_PREFIX "replay."
    PROPERTIES TIMEOUT 600
    DISCOVERY_TIMEOUT 60)
