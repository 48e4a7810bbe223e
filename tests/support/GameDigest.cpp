#include "GameDigest.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "audio/SoundSynth.h"
#include "core/Game.h"

namespace {

// 64-bit FNV-1a over the values fed to it, each as its bytes.
class Digest {
public:
    // Limited to plain numbers and enums, whose bytes are the value. A struct could bring in
    // padding bytes, so it needs an overload of its own. The width counts too: widening a field
    // changes the digest even when its value stays the same.
    template <class T>
    requires std::is_arithmetic_v<T> || std::is_enum_v<T> Digest& operator<<(const T& value) {
        std::array<std::uint8_t, sizeof(T)> bytes{};
        std::memcpy(bytes.data(), &value, sizeof(T));
        for (std::uint8_t byte : bytes) {
            hash_ = (hash_ ^ byte) * PRIME;
        }
        return *this;
    }
    // The closing zero marks where the text ends. Without it "ab" followed by "c" would give the
    // same bytes as "a" followed by "bc".
    Digest& operator<<(std::string_view text) {
        for (char c : text) {
            *this << c;
        }
        return *this << '\0';
    }
    Digest& operator<<(const Rect& rect) { return *this << rect.x << rect.y << rect.w << rect.h; }

    std::uint64_t value() const { return hash_; }

private:
    static constexpr std::uint64_t PRIME = 1099511628211ULL;
    // The product wraps around at 64 bits, which is well defined for an unsigned type and part of
    // the hash.
    std::uint64_t hash_ = 14695981039346656037ULL;
};

// A sprite's kind with what of its state the rules move, then where it is.
void add_sprite(Digest& digest, const Sprite& sprite) {
    // The tag goes in first, so two kinds with equal numbers and the same place still differ.
    if (const auto* player = dynamic_cast<const Player*>(&sprite)) {
        digest << "cannon" << player->is_shielded << player->multi_shot_timer << player->pulse;
    } else if (const auto* alien = dynamic_cast<const Alien*>(&sprite)) {
        digest << "alien" << alien->alien_type << alien->frame;
    } else if (const auto* bullet = dynamic_cast<const Bullet*>(&sprite)) {
        digest << "shot" << bullet->speed_x << bullet->speed_y;
    } else if (const auto* particle = dynamic_cast<const Particle*>(&sprite)) {
        digest << "debris" << particle->vel_x << particle->vel_y << particle->lifetime;
    } else if (const auto* powerup = dynamic_cast<const PowerUp*>(&sprite)) {
        // The name is hashed rather than the enum value, so renumbering the kinds leaves the
        // digest alone while renaming one changes it.
        digest << "power-up" << powerup_kind_name(powerup->kind);
    } else if (const auto* ship = dynamic_cast<const MysteryShip*>(&sprite)) {
        digest << "ship" << ship->speed;
    } else if (dynamic_cast<const ShieldPart*>(&sprite) != nullptr) {
        digest << "block";
    } else {
        // A kind without a branch above counts by its place alone. Give a new sprite class its own
        // branch if its other state should show in the digest.
        digest << "sprite";
    }
    digest << sprite.rect;
}

}  // namespace

std::uint64_t state_digest(const GameState& state) {
    Digest digest;
    digest << state.screen << state.shake_amount << state.alien_direction << state.move_timer
           << state.base_move_interval;
    // The whole set in join order, which is also the update and drawing order.
    for (const auto& sprite : state.all_sprites.members()) {
        add_sprite(digest, *sprite);
    }
    for (const Starfield::Star& star : state.starfield.stars) {
        digest << star.x << star.y << star.speed << star.size << star.brightness;
    }
    return digest.value();
}

std::uint64_t sound_digest(const SoundManager& sounds) {
    Digest digest;
    for (const Sound sound : SOUND_EFFECTS) {
        // The name goes before the samples, so swapping the samples of two effects changes the
        // digest.
        digest << sound_name(sound);
        for (std::int16_t sample : sounds.samples(sound)) {
            digest << sample;
        }
    }
    return digest.value();
}

std::array<int, 5> cue_counts(const SoundManager& sounds) {
    std::array<int, 5> counts{};
    // Entry i counts the requests for SOUND_EFFECTS[i], so the list must have at least as many
    // effects as the array has entries.
    for (std::size_t i = 0; i < counts.size(); ++i) {
        counts[i] = sounds.requests(SOUND_EFFECTS[i]);
    }
    return counts;
}

std::string_view cue_name(std::size_t index) {
    return sound_name(SOUND_EFFECTS.at(index));
}
