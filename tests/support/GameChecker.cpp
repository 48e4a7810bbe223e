#include "GameChecker.h"

#include <algorithm>
#include <sstream>

namespace {

constexpr int CANNON_START_X = Player::START_CENTERX - Player::WIDTH / 2;  // 375
constexpr int CANNON_TOP = Player::BOTTOM - Player::HEIGHT;                // 535

// Joins the parts of a message into one line and files it.
template <class... Parts>
void fault(std::vector<std::string>& faults, const Parts&... parts) {
    std::ostringstream line;
    (line << ... << parts);
    faults.push_back(line.str());
}

// How many of the kind-specific sets and the slot hold the sprite.
int specific_homes(const Game& game, const Sprite& sprite) {
    return int{game.aliens.contains(sprite)} + int{game.player_bullets.contains(sprite)} +
           int{game.alien_bullets.contains(sprite)} + int{game.shields.contains(sprite)} +
           int{game.particles.contains(sprite)} + int{game.powerups.contains(sprite)} +
           int{game.ufo_group.contains(sprite)};
}

template <class Group>
void check_members(const Game& game, const Group& group, std::string_view name,
                   std::vector<std::string>& faults) {
    for (const auto& sprite : group.members()) {
        if (!sprite) {
            fault(faults, name, " holds an empty pointer");
            continue;
        }
        if (!group.contains(*sprite)) {
            fault(faults, "a member of ", name, " does not know it belongs there");
        }
        if (!game.all_sprites.contains(*sprite)) {
            fault(faults, "a member of ", name, " is missing from all_sprites");
        }
        if (static_cast<const Sprite*>(sprite.get()) == game.player.get()) {
            fault(faults, "the cannon is in ", name);
        }
    }
}

}  // namespace

void GameChecker::check_ownership(const Game& game, std::vector<std::string>& faults) {
    check_ownership(game, Walks{}, faults);
}

void GameChecker::check_ownership(const Game& game, const Walks& walks,
                                  std::vector<std::string>& faults) {
    if (!game.player) {
        fault(faults, "there is no cannon");
        return;
    }
    if (walks.aliens) {
        check_members(game, game.aliens, "aliens", faults);
    }
    if (walks.player_bullets) {
        check_members(game, game.player_bullets, "player_bullets", faults);
    }
    if (walks.alien_bullets) {
        check_members(game, game.alien_bullets, "alien_bullets", faults);
    }
    if (walks.shields) {
        check_members(game, game.shields, "shields", faults);
    }
    if (walks.particles) {
        check_members(game, game.particles, "particles", faults);
    }
    if (walks.powerups) {
        check_members(game, game.powerups, "powerups", faults);
    }
    if (const auto& ship = game.ufo_group.sprite(); ship && walks.ufo_group) {
        if (!game.all_sprites.contains(*ship)) {
            fault(faults, "the mystery ship is missing from all_sprites");
        }
        if (static_cast<const Sprite*>(ship.get()) == game.player.get()) {
            fault(faults, "the cannon is in ufo_group");
        }
    }

    const auto& all = game.all_sprites.members();
    if (all.empty() || all.front() != game.player) {
        fault(faults, "the cannon is not the first member of all_sprites");
    }
    if (specific_homes(game, *game.player) != 0) {
        fault(faults, "the cannon is in a kind-specific set");
    }
    if (walks.all_sprites) {
        for (const auto& sprite : all) {
            if (!sprite || !game.all_sprites.contains(*sprite)) {
                fault(faults, "a member of all_sprites does not know it belongs there");
            }
        }
    }
    // The sets hold different kinds, so only a shot could be in two of them.
    if (walks.shots_apart) {
        for (const auto& shot : game.player_bullets.members()) {
            if (shot && game.alien_bullets.contains(*shot)) {
                fault(faults, "a shot is in both player_bullets and alien_bullets");
            }
        }
    }
    // Every member of the sets is in all_sprites, none twice, and the cannon in none:
    // then equal counts mean all_sprites holds nothing else and nothing twice.
    const std::size_t in_sets = game.aliens.size() + game.player_bullets.size() +
                                game.alien_bullets.size() + game.shields.size() +
                                game.particles.size() + game.powerups.size() +
                                (game.ufo_group.empty() ? 0 : 1);
    if (in_sets + 1 != all.size()) {
        fault(faults, "all_sprites has ", all.size(), " sprites, the cannon and the sets ",
              in_sets + 1);
    }
}

GameChecker::Memberships GameChecker::Memberships::of(const Game& game) {
    return {.cannon = game.player.get(),
            .all_sprites = game.all_sprites.membership_changes(),
            .aliens = game.aliens.membership_changes(),
            .player_bullets = game.player_bullets.membership_changes(),
            .alien_bullets = game.alien_bullets.membership_changes(),
            .shields = game.shields.membership_changes(),
            .particles = game.particles.membership_changes(),
            .powerups = game.powerups.membership_changes(),
            .ufo_group = game.ufo_group.membership_changes()};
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

void GameChecker::check_bounds(const Game& game, std::vector<std::string>& faults) {
    const auto bounded = [&](std::string_view name, std::size_t size, std::size_t most) {
        if (size > most) {
            fault(faults, name, " has ", size, " sprites, more than ", most);
        }
    };
    bounded("aliens", game.aliens.size(), MAX_ALIENS);
    bounded("shields", game.shields.size(), MAX_BUNKER_BLOCKS);
    bounded("player_bullets", game.player_bullets.size(), MAX_PLAYER_SHOTS);
    bounded("alien_bullets", game.alien_bullets.size(), MAX_ALIEN_SHOTS);
    bounded("particles", game.particles.size(), MAX_PARTICLES);
    bounded("powerups", game.powerups.size(), MAX_POWERUPS);

    const Counters& counters = game.counters;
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
    if (game.shake_amount < 0 || game.shake_amount > 20) {
        fault(faults, "shake is ", game.shake_amount);
    }
    if (game.alien_direction != 1 && game.alien_direction != -1) {
        fault(faults, "march direction is ", game.alien_direction);
    }
    if (const auto& player = game.player) {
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

void GameChecker::remember(const Game& game) {
    last_state_ = game.state;
    last_ = game.counters;
}

void GameChecker::before_frame(const FrameInput& input) {
    // Walk the batch as the game should: the state is read afresh for every event.
    State state = last_state_;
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

void GameChecker::check_progress(const Game& game, std::vector<std::string>& faults) const {
    const bool ended = after_events_ == STATE_PLAYING && game.state == STATE_GAMEOVER;
    if (game.state != after_events_ && !ended) {
        fault(faults, "state went from ", state_tag(last_state_), " to ", state_tag(game.state),
              ", the keys led to ", state_tag(after_events_));
        return;
    }
    const Counters& now = game.counters;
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
    if (now.lives <= 0 && game.state != STATE_GAMEOVER) {
        fault(faults, "no lives left and still in play");
    }
    if (ended) {
        // Either road out of a game, the last life or an invasion, keeps the record.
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

std::vector<std::string> GameChecker::after_frame(const Game& game) {
    std::vector<std::string> faults;
    // Membership only changes by a sprite joining or leaving a set, which each set
    // counts: after a check that found nothing wrong, the walks over sets whose counts
    // stand still would find nothing again, and are skipped. After one that found a
    // fault, everything is walked again, so a fault is told on every frame it lasts.
    // The checks that read no member list run every frame.
    const Memberships memberships = Memberships::of(game);
    check_ownership(game, walks_since(memberships), faults);
    checked_memberships_ = memberships;
    walked_clean_ = faults.empty();
    check_bounds(game, faults);
    check_progress(game, faults);
    remember(game);
    after_events_ = game.state;
    return faults;
}
