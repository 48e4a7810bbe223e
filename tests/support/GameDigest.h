#pragma once
// Fingerprints of what a game is, apart from how the screen looks: every sprite's
// kind, position and motion, the stars, the rule fields, and the samples of the
// sounds. Nothing here hangs on the machine's fonts, so a digest recorded once holds
// on any machine that builds the game.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

struct GameState;
class SoundManager;

std::uint64_t state_digest(const GameState& state);
std::uint64_t sound_digest(const SoundManager& sounds);

// How often each sound effect was asked for, in the order of the effects.
std::array<int, 5> cue_counts(const SoundManager& sounds);
std::string_view cue_name(std::size_t index);
