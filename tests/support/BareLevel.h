#pragma once
// The fixture of most rule tests: a game in play on a bare level (see
// GameHarness::start_bare_level), for laying out a fight by hand.

#include <gtest/gtest.h>

#include <memory>

#include "GameHarness.h"

struct BareLevel : ::testing::Test {
    void SetUp() override { bystander = h.start_bare_level(); }
    GameHarness h;
    std::shared_ptr<Alien> bystander;
};
