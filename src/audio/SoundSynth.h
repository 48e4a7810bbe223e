#pragma once
// The five sound effects as sample formulas: plain arithmetic with no audio device,
// so the player and the tests compute exactly the same samples.

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/Random.h"

// Every effect is one channel of signed 16-bit samples at this rate.
constexpr int SOUND_SAMPLE_RATE = 44100;

// The effects in the order the player makes them at start-up.
constexpr std::array<std::string_view, 5> SOUND_EFFECTS = {"laser", "explosion", "powerup",
                                                           "alien_laser", "ufo"};

// The samples of the named effect; empty for a name that is not one of the five.
// Only "explosion" draws from random: one real number per sample, in sample order.
std::vector<std::int16_t> synthesise_effect(std::string_view name, Random& random);
