#include "core/Game.h"

// Explosions and the screen shake, the aftermath of destruction: an explosion plays
// its sound and throws out debris with random speeds, a shake sets how long the
// playfield trembles. Neither changes a rule's outcome.

namespace {

constexpr int DEBRIS_PER_EXPLOSION = 15;

}  // namespace

void Game::explode(int x, int y, Color color) {
    sounds_.play(Sound::Explosion);
    for (int i = 0; i < DEBRIS_PER_EXPLOSION; ++i) {
        state_.join(state_.particles,
                    std::make_shared<Particle>(parts_.pictures, x, y, color, random_));
    }
}

void Game::trigger_shake(int amount) {
    // Replaces what is left: a small shake cuts a big one short.
    state_.shake_amount = amount;
}
