#pragma once
// The five sound effects as sample formulas: plain arithmetic with no audio device,
// so the player and the tests compute exactly the same samples.

#include <cstdint>
#include <vector>

#include "audio/Sound.h"
#include "base/Random.h"

// Every effect is one channel of signed 16-bit samples at this rate.
constexpr int SOUND_SAMPLE_RATE = 44100;
constexpr int SOUND_CHANNELS = 1;

// The samples of the effect. Only the explosion draws from random: one real number
// per sample, in sample order.
std::vector<std::int16_t> synthesise_effect(Sound sound, Random& random);
