#include "GameChecker.h"

#include <algorithm>
#include <sstream>

namespace {

constexpr int CANNON_START_X = Player::START_CENTERX - Player::WIDTH / 2;  // 375
constexpr int CANNON_TOP = Player::BOTTOM - Player::HEIGHT;                // 535

// Joins the parts of a message into one line and files it.
template <class... Parts>
void fault(std::vector<std::string>& faults, const Parts&... parts) {
    // The fold streams the parts one after another with nothing between them, so callers put the
    // spaces in their own texts.
    std::ostringstream line;
    (line << ... << parts);
    faults.push_back(line.str());
}

// How many of the kind-specific sets and the slot hold the sprite.
int specific_homes(const GameState& state, const Sprite& sprite) {
    return int{state.aliens.contains(sprite)} + int{state.player_bullets.contains(sprite)} +
           int{state.alien_bullets.contains(sprite)} + int{state.shields.contains(sprite)} +
           int{state.particles.contains(sprite)} + int{state.powerups.contains(sprite)} +
           int{state.ufo_group.contains(sprite)};
}

template <class Group>
void check_members(const GameState& state, const Group& group, std::string_view name,
                   std::vector<std::string>& faults) {
    for (const auto& sprite : group.members()) {
        if (!sprite) {
            fault(faults, name, " holds an empty pointer");
            continue;
        }
        if (!group.contains(*sprite)) {
            fault(faults, "a member of ", name, " does not know it belongs there");
        }
        if (!state.all_sprites.contains(*sprite)) {
            fault(faults, "a member of ", name, " is missing from all_sprites");
        }
        if (static_cast<const Sprite*>(sprite.get()) == state.player.get()) {
            fault(faults, "the cannon is in ", name);
        }
    }
}

}  // namespace

void GameChecker::check_ownership(const GameState& state, std::vector<std::string>& faults) {
    check_ownership(state, Walks{}, faults);
}

void GameChecker::check_ownership(const GameState& state, const Walks& walks,
                                  std::vector<std::string>& faults) {
    if (!state.player) {
        fault(faults, "there is no cannon");
        return;
    }
    if (walks.aliens) {
        check_members(state, state.aliens, "aliens", faults);
    }
    if (walks.player_bullets) {
        check_members(state, state.player_bullets, "player_bullets", faults);
    }
    if (walks.alien_bullets) {
        check_members(state, state.alien_bullets, "alien_bullets", faults);
    }
    if (walks.shields) {
        check_members(state, state.shields, "shields", faults);
    }
    if (walks.particles) {
        check_members(state, state.particles, "particles", faults);
    }
    if (walks.powerups) {
        check_members(state, state.powerups, "powerups", faults);
    }
    if (const auto& ship = state.ufo_group.sprite(); ship && walks.ufo_group) {
        if (!state.all_sprites.contains(*ship)) {
            fault(faults, "the mystery ship is missing from all_sprites");
        }
        if (static_cast<const Sprite*>(ship.get()) == state.player.get()) {
            fault(faults, "the cannon is in ufo_group");
        }
    }

    const auto& all = state.all_sprites.members();
    if (all.empty() || all.front() != state.player) {
        fault(faults, "the cannon is not the first member of all_sprites");
    }
    if (specific_homes(state, *state.player) != 0) {
        fault(faults, "the cannon is in a kind-specific set");
    }
    if (walks.all_sprites) {
        for (const auto& sprite : all) {
            if (!sprite || !state.all_sprites.contains(*sprite)) {
                fault(faults, "a member of all_sprites does not know it belongs there");
            }
        }
    }
    // The sets hold different kinds, so only a shot could be in two of them.
    if (walks.shots_apart) {
        for (const auto& shot : state.player_bullets.members()) {
            if (shot && state.alien_bullets.contains(*shot)) {
                fault(faults, "a shot is in both player_bullets and alien_bullets");
            }
        }
    }
    // Every member of the sets is in all_sprites, none twice, and the cannon in none:
    // then equal counts mean all_sprites holds nothing else and nothing twice.
    const std::size_t in_sets = state.aliens.size() + state.player_bullets.size() +
                                state.alien_bullets.size() + state.shields.size() +
                                state.particles.size() + state.powerups.size() +
                                (state.ufo_group.empty() ? 0 : 1);
    if (in_sets + 1 != all.size()) {
        fault(faults, "all_sprites has ", all.size(), " sprites, the cannon and the sets ",
              in_sets + 1);
    }
}

GameChecker::Memberships GameChecker::Memberships::of(const GameState& state) {
    return {.cannon = state.player.get(),
            .all_sprites = state.all_sprites.membership_changes(),
            .aliens = state.aliens.membership_changes(),
            .player_bullets = state.player_bullets.membership_changes(),
            .alien_bullets = state.alien_bullets.membership_changes(),
            .shields = state.shields.membership_changes(),
            .particles = state.particles.membership_changes(),
            .powerups = state.powerups.membership_changes(),
            .ufo_group = state.ufo_group.membership_changes()};
}

GameChecker::Walks GameChecker::walks_since(const Memberships& now) const {
    if (!walked_clean_) {
        return Walks{};
    }
    const Memberships& then = checked_memberships_;
    // A set's walk reads its own membership, its members' place in all_sprites and
    // which sprite is the cannon; it is owed again when any of the three moved.
    const bool shared = now.cannon != then.cannon || now.all_sprites != then.all_sprites;
    return {.aliens = shared || now.aliens != then.aliens,
            .player_bullets = shared || now.player_bullets != then.player_bullets,
            .alien_bullets = shared || now.alien_bullets != then.alien_bullets,
            .shields = shared || now.shields != then.shields,
            .particles = shared || now.particles != then.particles,
            .powerups = shared || now.powerups != then.powerups,
            .ufo_group = shared || now.ufo_group != then.ufo_group,
            .all_sprites = shared,
            .shots_apart = now.player_bullets != then.player_bullets ||
                           now.alien_bullets != then.alien_bullets};
}

void GameChecker::check_bounds(const GameState& state, std::vector<std::string>& faults) {
    const auto bounded = [&](std::string_view name, std::size_t size, std::size_t most) {
        if (size > most) {
            fault(faults, name, " has ", size, " sprites, more than ", most);
        }
    };
    bounded("aliens", state.aliens.size(), MAX_ALIENS);
    bounded("shields", state.shields.size(), MAX_BUNKER_BLOCKS);
    bounded("player_bullets", state.player_bullets.size(), MAX_PLAYER_SHOTS);
    bounded("alien_bullets", state.alien_bullets.size(), MAX_ALIEN_SHOTS);
    bounded("particles", state.particles.size(), MAX_PARTICLES);
    bounded("powerups", state.powerups.size(), MAX_POWERUPS);

    const Counters& counters = state.counters;
    if (counters.lives < 0 || counters.lives > 3) {
        fault(faults, "lives is ", counters.lives);
    }
    if (counters.wave < 1) {
        fault(faults, "wave is ", counters.wave);
    }
    if (counters.score < 0 || counters.high_score < 0) {
        fault(faults, "score ", counters.score, " or best ", counters.high_score, " is negative");
    }
    if (counters.total_hits > counters.total_shots) {
        fault(faults, counters.total_hits, " hits from ", counters.total_shots, " shots");
    }
    if (state.shake_amount < 0 || state.shake_amount > 20) {
        fault(faults, "shake is ", state.shake_amount);
    }
    if (state.alien_direction != 1 && state.alien_direction != -1) {
        fault(faults, "march direction is ", state.alien_direction);
    }
    if (const auto& player = state.player) {
        const int x = player->rect.x;
        if ((x - CANNON_START_X) % player->speed != 0 || x < -3 || x > SCREEN_WIDTH - 47) {
            fault(faults, "the cannon stands at x ", x);
        }
        if (player->rect.y != CANNON_TOP) {
            fault(faults, "the cannon stands at y ", player->rect.y);
        }
        if (player->multi_shot_timer < 0 || player->multi_shot_timer > PowerUp::MULTI_SHOT_FRAMES) {
            fault(faults, "multi-shot timer is ", player->multi_shot_timer);
        }
    }
}

void GameChecker::remember(const GameState& state) {
    last_state_ = state.screen;
    last_ = state.counters;
}

// Works out from the key presses alone where the state should stand after the events. Starting at
// game over, R followed by Space in one batch leads to the title and on into play, so started_
// ends up true. Held keys change no state and are not looked at.
void GameChecker::before_frame(const FrameInput& input) {
    // Walk the batch as the game should: the state is read afresh for every event.
    State state = last_state_;
    // Cleared for each frame, so the flag speaks of this frame alone.
    started_ = false;
    for (const InputEvent& event : input.events) {
        if (event.type != InputEvent::Type::KeyPress) {
            continue;
        }
        if (state == STATE_START && event.key == Key::Space) {
            state = STATE_PLAYING;
            started_ = true;
        } else if (state == STATE_GAMEOVER && event.key == Key::R) {
            state = STATE_START;
        }
    }
    after_events_ = state;
}

void GameChecker::check_progress(const GameState& state, std::vector<std::string>& faults) const {
    const bool ended = after_events_ == STATE_PLAYING && state.screen == STATE_GAMEOVER;
    if (state.screen != after_events_ && !ended) {
        fault(faults, "state went from ", state_tag(last_state_), " to ", state_tag(state.screen),
              ", the keys led to ", state_tag(after_events_));
        return;
    }
    const Counters& now = state.counters;
    if (now.high_score < last_.high_score) {
        fault(faults, "best score fell from ", last_.high_score, " to ", now.high_score);
    }
    if (started_) {
        // A new game begins from nothing; at most its first frame of play has passed.
        if (now.wave != 1 || now.lives != 3) {
            fault(faults, "a new game began at wave ", now.wave, " with ", now.lives, " lives");
        }
        return;
    }
    if (after_events_ != STATE_PLAYING) {
        // Outside play nothing of the game may move.
        if (now != last_) {
            fault(faults, "the counters changed outside play");
        }
        return;
    }
    if (now.score < last_.score || now.wave < last_.wave || now.total_shots < last_.total_shots ||
        now.total_hits < last_.total_hits || now.ufos_destroyed < last_.ufos_destroyed) {
        fault(faults, "a counter went back in play: score ", last_.score, "->", now.score,
              ", wave ", last_.wave, "->", now.wave);
    }
    if (now.lives > last_.lives || now.lives < last_.lives - 1) {
        fault(faults, "lives went from ", last_.lives, " to ", now.lives, " in one frame");
    }
    if (now.lives <= 0 && state.screen != STATE_GAMEOVER) {
        fault(faults, "no lives left and still in play");
    }
    if (ended) {
        // Either road out of a state, the last life or an invasion, keeps the record.
        const int expected = std::max(last_.high_score, now.score);
        if (now.high_score != expected) {
            fault(faults, "a game ended ", now.lives <= 0 ? "on the last life" : "by invasion",
                  " with score ", now.score, ": best ", last_.high_score, " became ",
                  now.high_score, ", not ", expected);
        }
    } else if (now.high_score != last_.high_score) {
        fault(faults, "the best score changed during play");
    }
}

std::vector<std::string> GameChecker::after_frame(const GameState& state) {
    std::vector<std::string> faults;
    // Membership only changes by a sprite joining or leaving a set, which each set
    // counts: after a check that found nothing wrong, the walks over sets whose counts
    // stand still would find nothing again, and are skipped. After one that found a
    // fault, everything is walked again, so a fault is told on every frame it lasts.
    // The checks that read no member list run every frame.
    const Memberships memberships = Memberships::of(state);
    check_ownership(state, walks_since(memberships), faults);
    checked_memberships_ = memberships;
    walked_clean_ = faults.empty();
    check_bounds(state, faults);
    check_progress(state, faults);
    remember(state);
    after_events_ = state.screen;
    return faults;
}
