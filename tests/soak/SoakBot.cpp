#include "SoakBot.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr int CANNON_TOP = Player::BOTTOM - Player::HEIGHT;
constexpr int SHOT_HALF_WIDTH = 6;
constexpr int PLAYER_SHOT_SPEED = 10;
constexpr int DODGE_HORIZON = 24;
constexpr int SAFE_MARGIN = 4;  // frames of slack wanted before a shot lands

// Where the cannon stands after one frame of holding `way`, as the cannon moves.
int step_cannon(int x, int way, int speed) {
    if (way < 0 && x > 0) {
        x -= speed;
    }
    if (way > 0 && x + Player::WIDTH < SCREEN_WIDTH) {
        x += speed;
    }
    return x;
}

HeldKeys held_for(int way) {
    return HeldKeys{way<0, way> 0};
}

}  // namespace

FrameInput SoakBot::next(const GameState& state) {
    FrameInput input;
    switch (state.screen) {
        case STATE_START:
            // A press of Space starts a game; Q would end the program, so never Q here.
            if (wait_-- <= 0) {
                input.events.push_back(InputEvent::press(Key::Space));
                const int pick = roll(0, 99);
                style_ = pick < 82 ? Style::Sharpshooter
                                   : (pick < 92 ? Style::Careless : Style::Pacifist);
                give_up_wave_ = roll(4, 9);
                wait_ = roll(0, 20);
                if (chance(0.2)) {
                    // Now and then a second Space in the same batch: it fires.
                    input.events.push_back(InputEvent::press(Key::Space));
                }
            } else if (chance(0.05)) {
                input.events.push_back(InputEvent::press(chance(0.5) ? Key::Other : Key::R));
            }
            return input;
        case STATE_GAMEOVER:
            if (wait_-- <= 0) {
                input.events.push_back(InputEvent::press(Key::R));
                wait_ = roll(0, 20);
            } else if (chance(0.05)) {
                input.events.push_back(InputEvent::press(chance(0.5) ? Key::Other : Key::Space));
            }
            return input;
        case STATE_PLAYING:
            return play(state);
    }
    return input;
}

FrameInput SoakBot::play(const GameState& state) {
    FrameInput input;
    const Player& cannon = *state.player;
    ++last_fire_;
    if (style_ == Style::Sharpshooter && state.counters.wave > give_up_wave_) {
        style_ = Style::Careless;
    }

    int way = 0;
    if (wander_frames_ > 0) {
        --wander_frames_;
        way = wander_way_;
    } else if (const auto target = goal(state)) {
        const int off = *target - cannon.rect.centerx();
        way = off > 3 ? 1 : (off < -3 ? -1 : 0);
    }
    if (chance(style_ == Style::Careless ? 0.02 : 0.002)) {
        wander_frames_ = roll(1, 30);
        wander_way_ = roll(-1, 1);
    }

    if (style_ != Style::Careless) {
        // Take the wanted way if it is safe; otherwise whichever way puts off a hit
        // the longest, preferring to stand still.
        const int wanted = frames_to_hit(state, way, DODGE_HORIZON);
        if (wanted <= DODGE_HORIZON - SAFE_MARGIN) {
            int best_way = way;
            int best = wanted;
            for (int other : {0, -1, 1}) {
                const int when = frames_to_hit(state, other, DODGE_HORIZON);
                if (when > best) {
                    best = when;
                    best_way = other;
                }
            }
            way = best_way;
        }
    }
    input.held = held_for(way);

    const bool multi = cannon.multi_shot_timer > 0;
    bool fire = false;
    switch (style_) {
        case Style::Sharpshooter:
            fire =
                (multi ? last_fire_ >= 3 : state.player_bullets.size() < 3) && worth_firing(state);
            break;
        case Style::Careless:
            fire = chance(multi ? 1.0 : 0.3);
            break;
        case Style::Pacifist:
            fire = false;
            break;
    }
    if (fire) {
        input.events.push_back(InputEvent::press(Key::Space));
        last_fire_ = 0;
    }
    if (chance(0.01)) {
        // Mashing. Q is safe here: in play it does nothing, and the batch is handled
        // in play whatever the update of this frame does afterwards.
        static constexpr Key KEYS[] = {Key::Space, Key::R,     Key::Q,
                                       Key::Left,  Key::Right, Key::Other};
        const int presses = roll(1, 4);
        for (int i = 0; i < presses; ++i) {
            input.events.push_back(InputEvent::press(KEYS[roll(0, 5)]));
        }
    }
    return input;
}

std::optional<int> SoakBot::goal(const GameState& state) const {
    const Rect& cannon = state.player->rect;
    const int speed = state.player->speed;

    // A falling power-up the cannon can get under before it has fallen past.
    std::optional<int> best_powerup;
    int soonest = std::numeric_limits<int>::max();
    for (const auto& powerup : state.powerups.members()) {
        if (powerup->rect.top() >= cannon.bottom()) {
            continue;
        }
        const int frames_left = (cannon.bottom() - powerup->rect.top()) / powerup->speed;
        const int reach = (Player::WIDTH + powerup->rect.w) / 2 - 2;
        const int distance = std::abs(powerup->rect.centerx() - cannon.centerx());
        const int frames_needed = std::max(0, distance - reach) / speed;
        if (frames_needed <= frames_left && frames_left < soonest) {
            soonest = frames_left;
            best_powerup = powerup->rect.centerx();
        }
    }
    if (best_powerup && style_ != Style::Pacifist) {
        return best_powerup;
    }
    if (style_ == Style::Pacifist) {
        // Shelter under the middle of the nearest bunker and wait for the end.
        constexpr int BUNKER_MIDDLES[] = {120, 320, 520, 720};
        int nearest = BUNKER_MIDDLES[0];
        for (int middle : BUNKER_MIDDLES) {
            if (std::abs(middle - cannon.centerx()) < std::abs(nearest - cannon.centerx())) {
                nearest = middle;
            }
        }
        return nearest;
    }

    // The lowest row comes down first: take its alien nearest to the cannon.
    int lowest = std::numeric_limits<int>::min();
    for (const auto& alien : state.aliens.members()) {
        lowest = std::max(lowest, alien->rect.bottom());
    }
    std::optional<int> target;
    int nearest = std::numeric_limits<int>::max();
    for (const auto& alien : state.aliens.members()) {
        if (alien->rect.bottom() < lowest - 4) {
            continue;
        }
        const int distance = std::abs(alien->rect.centerx() - cannon.centerx());
        if (distance < nearest) {
            nearest = distance;
            target = alien->rect.centerx();
        }
    }
    return target;
}

bool SoakBot::worth_firing(const GameState& state) const {
    const int x = state.player->rect.centerx();
    const int left = x - SHOT_HALF_WIDTH;
    const int right = x + SHOT_HALF_WIDTH;
    for (const auto& alien : state.aliens.members()) {
        if (alien->rect.left() < right - 2 && left + 2 < alien->rect.right()) {
            return true;
        }
    }
    if (const auto& ship = state.ufo_group.sprite()) {
        // Lead the ship: where it will be when the shot climbs to it.
        const int frames = (CANNON_TOP - ship->rect.bottom()) / PLAYER_SHOT_SPEED;
        const int ahead = ship->rect.x + ship->speed * frames;
        if (ahead < right - 4 && left + 4 < ahead + ship->rect.w) {
            return true;
        }
    }
    return false;
}

int SoakBot::frames_to_hit(const GameState& state, int way, int horizon) const {
    const Player& player = *state.player;
    int x = player.rect.x;
    int first = horizon + 1;
    std::vector<Rect> shots;
    std::vector<int> speeds;
    for (const auto& shot : state.alien_bullets.members()) {
        shots.push_back(shot->rect);
        speeds.push_back(static_cast<int>(shot->speed_y));
    }
    for (int t = 1; t <= horizon && first > horizon; ++t) {
        x = step_cannon(x, way, player.speed);
        const Rect cannon{x, player.rect.y, player.rect.w, player.rect.h};
        for (std::size_t i = 0; i < shots.size(); ++i) {
            shots[i].y += speeds[i];
            if (shots[i].overlaps(cannon)) {
                first = t;
                break;
            }
        }
    }
    return first;
}
