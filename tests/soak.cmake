# The soak: a bot plays the real game headless for a million frames, every frame
# checked. A separate executable, so the unit tests stay quick.
include(${CMAKE_CURRENT_LIST_DIR}/support/TestSupport.cmake)

add_executable(kryndal_soak
    ${CMAKE_CURRENT_LIST_DIR}/soak/soak_main.cpp
    ${CMAKE_CURRENT_LIST_DIR}/soak/SoakBot.cpp
    ${CMAKE_CURRENT_LIST_DIR}/soak/SoakTally.cpp)
target_link_libraries(kryndal_soak PRIVATE kryndal_test_support)

# Under the sanitizers a frame costs about three times as much; half the soak
# still goes through every road of play.
# -DKRYNDAL_SOAK_FRAMES=N overrides either.
if(NOT DEFINED KRYNDAL_SOAK_FRAMES)
    if(KRYNDAL_SANITIZE OR KRYNDAL_FUZZ)
        set(KRYNDAL_SOAK_FRAMES 500000)
    else()
        set(KRYNDAL_SOAK_FRAMES 1000000)
    endif()
endif()
add_test(NAME soak COMMAND kryndal_soak --frames ${KRYNDAL_SOAK_FRAMES}
         --record ${CMAKE_CURRENT_BINARY_DIR}/soak-failure.replay)
set_tests_properties(soak PROPERTIES ENVIRONMENT "${KRYNDAL_HEADLESS_ENV}" TIMEOUT 1500
                                     LABELS soak)
