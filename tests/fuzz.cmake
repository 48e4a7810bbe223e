# The fuzz target. With KRYNDAL_FUZZ (clang) it links libFuzzer and is run by
# scripts/test.sh; in every other build the same target is linked to a plain driver
# that replays the committed corpus as a test.
include(${CMAKE_CURRENT_LIST_DIR}/support/TestSupport.cmake)

set(KRYNDAL_FUZZ_DIR ${PROJECT_SOURCE_DIR}/fuzz)
if(KRYNDAL_FUZZ)
    add_executable(kryndal_fuzz ${KRYNDAL_FUZZ_DIR}/fuzz_game.cpp)
    target_link_options(kryndal_fuzz PRIVATE -fsanitize=fuzzer)
    set(KRYNDAL_FUZZ_CORPUS_RUN -runs=0 ${KRYNDAL_FUZZ_DIR}/corpus)
else()
    add_executable(kryndal_fuzz ${KRYNDAL_FUZZ_DIR}/fuzz_game.cpp ${KRYNDAL_FUZZ_DIR}/corpus_main.cpp)
    set(KRYNDAL_FUZZ_CORPUS_RUN ${KRYNDAL_FUZZ_DIR}/corpus)
endif()
target_link_libraries(kryndal_fuzz PRIVATE kryndal_test_support)

add_test(NAME fuzz.corpus COMMAND kryndal_fuzz ${KRYNDAL_FUZZ_CORPUS_RUN})
set_tests_properties(fuzz.corpus PROPERTIES ENVIRONMENT "${KRYNDAL_HEADLESS_ENV}" TIMEOUT 300
                                             LABELS replay)
