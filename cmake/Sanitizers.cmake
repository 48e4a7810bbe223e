# Builds everything with the address and undefined-behaviour sanitizers
# (KRYNDAL_SANITIZE), or with those and clang's fuzzing coverage as well
# (KRYNDAL_FUZZ, for the fuzz target). Included before any target is made, so the
# game's library, the tests and the fuzz target all carry the same instrumentation.
option(KRYNDAL_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(KRYNDAL_FUZZ "Build the libFuzzer target (clang only; implies the sanitizers)" OFF)

if(KRYNDAL_SANITIZE OR KRYNDAL_FUZZ)
    set(KRYNDAL_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=all
                                -fno-omit-frame-pointer)
    add_compile_options(${KRYNDAL_SANITIZER_FLAGS})
    add_link_options(${KRYNDAL_SANITIZER_FLAGS})
endif()

if(KRYNDAL_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        message(FATAL_ERROR "KRYNDAL_FUZZ needs clang (libFuzzer); configure with CXX=clang++")
    endif()
    # Coverage for every object; only the fuzz target links libFuzzer's main. The
    # game's comparisons are against its own state, not against input bytes, so
    # tracing them would cost a third of every frame and guide nothing.
    add_compile_options(-fsanitize=fuzzer-no-link -fno-sanitize-coverage=trace-cmp)
endif()
