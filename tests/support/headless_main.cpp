// The entry of the test programs: every game a test makes runs headless, on SDL's
// dummy video and audio drivers, unless the environment already names others.

#include <gtest/gtest.h>

#include <cstdlib>

#include "Environment.h"

int main(int argc, char** argv) {
    test_environment::set("SDL_VIDEODRIVER", "dummy", false);
    test_environment::set("SDL_AUDIODRIVER", "dummy", false);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
