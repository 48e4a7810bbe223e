#include "SoakTally.h"

#include <algorithm>
#include <ostream>

void SoakTally::remember(const GameState& state) {
    state_ = state.screen;
    lives_ = state.counters.lives;
    wave_ = state.counters.wave;
    ufos_ = state.counters.ufos_destroyed;
    shots_ = state.counters.total_shots;
    shielded_ = state.player->is_shielded;
    player_ = state.player;
    falling_.assign(state.powerups.members().begin(), state.powerups.members().end());
}

void SoakTally::observe(const GameState& state, bool new_game) {
    if (new_game) {
        ++games;
        // The counters of the last game are gone; start from the new one's.
        state_ = STATE_PLAYING;
        lives_ = 3;
        wave_ = 1;
        ufos_ = 0;
        shots_ = 0;
        player_ = nullptr;
        falling_.clear();
    }
    highest_wave = std::max(highest_wave, state.counters.wave);
    if (state_ == STATE_PLAYING) {
        ++frames_in_play;
        waves_cleared += state.counters.wave - wave_;
        ufos_destroyed += state.counters.ufos_destroyed - ufos_;
        shots_fired += state.counters.total_shots - shots_;
        lives_lost += lives_ - state.counters.lives;
        if (state.screen == STATE_GAMEOVER) {
            ++(state.counters.lives <= 0 ? last_life_endings : invasions);
        }
        // Only a new cannon (a new level) makes the old power-ups and shield vanish
        // for another reason than the cannon's own doing.
        const bool same_level = state.player == player_;
        if (same_level) {
            for (const auto& powerup : falling_) {
                // Gone, yet not fallen out of the window: the cannon took it.
                if (!powerup->alive() && powerup->rect.top() <= SCREEN_HEIGHT) {
                    ++(powerup->kind == PowerUpKind::Shield ? shield_powerups_collected
                                                            : multis_collected);
                }
            }
            if (shielded_ && !state.player->is_shielded && state.counters.lives == lives_) {
                ++shield_hits_absorbed;
            }
        }
    }
    most_player_shots = std::max(most_player_shots, state.player_bullets.size());
    most_particles = std::max(most_particles, state.particles.size());
    most_alien_shots = std::max(most_alien_shots, state.alien_bullets.size());
    remember(state);
}

void SoakTally::print(std::ostream& out) const {
    out << "games started:        " << games << "\n"
        << "frames in play:       " << frames_in_play << "\n"
        << "highest wave:         " << highest_wave << "\n"
        << "waves cleared:        " << waves_cleared << "\n"
        << "shots fired:          " << shots_fired << "\n"
        << "ships destroyed:      " << ufos_destroyed << "\n"
        << "shields collected:    " << shield_powerups_collected << "\n"
        << "multi-shots collected: " << multis_collected << "\n"
        << "shield hits absorbed: " << shield_hits_absorbed << "\n"
        << "lives lost:           " << lives_lost << "\n"
        << "games lost on lives:  " << last_life_endings << "\n"
        << "invasions:            " << invasions << "\n"
        << "most player shots:    " << most_player_shots << "\n"
        << "most alien shots:     " << most_alien_shots << "\n"
        << "most debris:          " << most_particles << "\n";
}

std::vector<const char*> SoakTally::missing() const {
    std::vector<const char*> never;
    const auto need = [&](bool happened, const char* what) {
        if (!happened) {
            never.push_back(what);
        }
    };
    need(games >= 2, "a second game");
    need(highest_wave >= 5, "wave 5");
    need(ufos_destroyed > 0, "a mystery ship destroyed");
    need(shield_powerups_collected > 0, "a shield power-up collected");
    need(multis_collected > 0, "a multi-shot collected");
    need(shield_hits_absorbed > 0, "a hit absorbed by a shield power-up");
    need(lives_lost > 0, "a life lost");
    need(last_life_endings > 0, "a game lost on its last life");
    need(invasions > 0, "an invasion");
    return never;
}
