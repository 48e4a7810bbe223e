#pragma once
// The five sound effects the rules can ask for. A cue is one of these, never a
// name, so a misspelt cue does not compile.

#include <array>
#include <cstddef>
#include <string_view>

enum class Sound { Laser, Explosion, Powerup, AlienLaser, Ufo };

// The effects in the order the player makes them at start-up.
inline constexpr std::array<Sound, 5> SOUND_EFFECTS{Sound::Laser, Sound::Explosion, Sound::Powerup,
                                                    Sound::AlienLaser, Sound::Ufo};

constexpr std::size_t sound_index(Sound sound) {
    return static_cast<std::size_t>(sound);
}

// The name an effect is known by: "laser", "explosion", "powerup", "alien_laser", "ufo".
constexpr std::string_view sound_name(Sound sound) {
    switch (sound) {
        case Sound::Laser:
            return "laser";
        case Sound::Explosion:
            return "explosion";
        case Sound::Powerup:
            return "powerup";
        case Sound::AlienLaser:
            return "alien_laser";
        case Sound::Ufo:
            return "ufo";
    }
    return "";
}
