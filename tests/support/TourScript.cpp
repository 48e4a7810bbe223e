#include "TourScript.h"

namespace {

// An alien shot about to hit the unshielded cannon.
void shoot_cannon(GameHarness& game) {
    game->player->is_shielded = false;
    game.place<Bullet>(game->alien_bullets, game->player->rect.centerx(),
                       game->player->rect.bottom(), 4.0, RED);
}

}  // namespace

FrameInput TourScript::frame(int frame, std::initializer_list<GameHarness*> games) {
    for (GameHarness* game : games) {
        if (frame == 300) {
            // Every alien shot down at once: the next wave is laid out.
            for (const auto& alien : (*game)->aliens.sprites()) {
                alien->kill();
            }
        } else if (frame == 450) {
            shoot_cannon(*game);
        } else if (frame == 700) {
            // The last life: the run loses a game.
            (*game)->counters.lives = 1;
            shoot_cannon(*game);
        }
    }
    const GameState& first = (*games.begin())->state();
    FrameInput input;
    // Shots every seventh frame; on the title Space waits a while, so the title is
    // shown for a good stretch before the next game.
    if (frame % (first.screen == STATE_START ? TITLE_FRAMES : 7) == 0) {
        input.events.push_back(InputEvent::press(Key::Space));
    }
    if (first.screen == STATE_GAMEOVER && frame % 50 == 0) {
        input.events.push_back(InputEvent::press(Key::R));
    }
    input.held.left = random_.real() < 0.4;
    input.held.right = random_.real() < 0.4;
    return input;
}
