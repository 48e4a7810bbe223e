# The replay tests and the window scaler's tests of the browser build, run under
# node: the same test sources as the desktop's, on the same game compiled to
# WebAssembly, with GoogleTest built from Debian's own copy of its sources
# (libgtest-dev) and the golden results packed into the test program at the path
# they have here. Their ctest label is `web`.
# The browser tests themselves (tests/web) run in headless Chromium on the page.
include_guard(GLOBAL)
enable_testing()

set(KRYNDAL_GTEST_SOURCE /usr/src/googletest/googletest
    CACHE PATH "GoogleTest's sources, as Debian's libgtest-dev installs them")
if(NOT EXISTS ${KRYNDAL_GTEST_SOURCE}/src/gtest-all.cc)
    message(FATAL_ERROR "the browser build's tests need GoogleTest's sources in "
                        "${KRYNDAL_GTEST_SOURCE} (Debian's libgtest-dev)")
endif()
# One thread in the page, and none in GoogleTest either.
add_library(kryndal_web_gtest STATIC ${KRYNDAL_GTEST_SOURCE}/src/gtest-all.cc)
target_include_directories(kryndal_web_gtest SYSTEM PUBLIC ${KRYNDAL_GTEST_SOURCE}/include
                           PRIVATE ${KRYNDAL_GTEST_SOURCE})
target_compile_definitions(kryndal_web_gtest PUBLIC GTEST_HAS_PTHREAD=0)
target_compile_options(kryndal_web_gtest PRIVATE -w)
target_link_libraries(kryndal_web_gtest PUBLIC kryndal_lib)
add_library(GTest::gtest ALIAS kryndal_web_gtest)
include(GoogleTest)

add_library(kryndal_headless_main STATIC ${CMAKE_CURRENT_SOURCE_DIR}/tests/support/headless_main.cpp)
target_link_libraries(kryndal_headless_main PUBLIC GTest::gtest)
include(${CMAKE_CURRENT_SOURCE_DIR}/tests/support/TestSupport.cmake)

set(KRYNDAL_GOLDEN_DIR ${CMAKE_CURRENT_SOURCE_DIR}/tests/replay/golden)
file(GLOB KRYNDAL_REPLAY_TESTS CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/replay/*.cpp)
add_executable(kryndal_web_replay_tests ${KRYNDAL_REPLAY_TESTS})
target_link_libraries(kryndal_web_replay_tests PRIVATE kryndal_test_support kryndal_headless_main)
target_compile_definitions(kryndal_web_replay_tests PRIVATE KRYNDAL_GOLDEN_DIR="${KRYNDAL_GOLDEN_DIR}")
# Node reads the program's WebAssembly from a file, synchronously (its own fetch
# does not take file paths), and the program's exit status is the tests'.
target_link_options(kryndal_web_replay_tests PRIVATE -sENVIRONMENT=node -sWASM_ASYNC_COMPILATION=0
    -sEXIT_RUNTIME=1 "SHELL:--pre-js ${CMAKE_CURRENT_SOURCE_DIR}/tests/web/node-pre.js"
    "SHELL:--embed-file ${KRYNDAL_GOLDEN_DIR}@${KRYNDAL_GOLDEN_DIR}"
    "SHELL:--embed-file ${KRYNDAL_WEB_FONT_DIR}/LiberationMono-Bold.ttf@/fonts/LiberationMono-Bold.ttf"
    "SHELL:--embed-file ${KRYNDAL_WEB_FONT_DIR}/LiberationSans-Bold.ttf@/fonts/LiberationSans-Bold.ttf")
set_property(TARGET kryndal_web_replay_tests APPEND PROPERTY LINK_DEPENDS
             ${CMAKE_CURRENT_SOURCE_DIR}/tests/web/node-pre.js)
gtest_discover_tests(kryndal_web_replay_tests
    TEST_PREFIX "web.replay."
    PROPERTIES TIMEOUT 900 LABELS web
    DISCOVERY_TIMEOUT 120)

# The window scaler's tests, on the pixman built for the page (one thread, no
# processor's fast paths), against the same whole stretch as the desktop's.
add_executable(kryndal_web_scaler_tests ${CMAKE_CURRENT_SOURCE_DIR}/tests/unit/platform/test_window_scaler.cpp
                                        ${CMAKE_CURRENT_SOURCE_DIR}/tests/unit/platform/test_window_sizes.cpp)
target_link_libraries(kryndal_web_scaler_tests PRIVATE kryndal_test_support kryndal_headless_main)
target_link_options(kryndal_web_scaler_tests PRIVATE -sENVIRONMENT=node -sWASM_ASYNC_COMPILATION=0
    -sEXIT_RUNTIME=1 "SHELL:--pre-js ${CMAKE_CURRENT_SOURCE_DIR}/tests/web/node-pre.js"
    "SHELL:--embed-file ${KRYNDAL_WEB_FONT_DIR}/LiberationMono-Bold.ttf@/fonts/LiberationMono-Bold.ttf"
    "SHELL:--embed-file ${KRYNDAL_WEB_FONT_DIR}/LiberationSans-Bold.ttf@/fonts/LiberationSans-Bold.ttf")
set_property(TARGET kryndal_web_scaler_tests APPEND PROPERTY LINK_DEPENDS
             ${CMAKE_CURRENT_SOURCE_DIR}/tests/web/node-pre.js)
gtest_discover_tests(kryndal_web_scaler_tests
    TEST_PREFIX "web.scaler."
    PROPERTIES TIMEOUT 900 LABELS web
    DISCOVERY_TIMEOUT 120)

# The page played in headless Chromium (needs the page in build/web/site and the
# npm packages of tests/web, both made by scripts/web.sh --tests).
find_program(KRYNDAL_NODE node REQUIRED)
add_test(NAME web.browser
         COMMAND ${KRYNDAL_NODE} --test --test-concurrency=1 ${CMAKE_CURRENT_SOURCE_DIR}/tests/web/)
set_tests_properties(web.browser PROPERTIES LABELS web TIMEOUT 300
    ENVIRONMENT "KRYNDAL_WEB_SITE=${KRYNDAL_WEB_SITE}")
