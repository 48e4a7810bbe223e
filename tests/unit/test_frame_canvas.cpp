#include <gtest/gtest.h>

#include "core/Game.h"

namespace {

bool same_pixels(const Surface& a, const Surface& b) {
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y)) {
                ADD_FAILURE() << "first difference at " << x << "," << y;
                return false;
            }
        }
    }
    return true;
}

// Clearing only where the last frame drew must give exactly the frames a full clear
// gives: through play with shots, debris, shake and power-ups, a lost game, the end
// screen, the title and the next game.
TEST(FrameCanvas, ClearingOnlyWhatWasDrawnGivesTheSamePictures) {
    constexpr std::uint64_t seed = 99;
    Game partial(GameOptions{seed, false});
    Game full(GameOptions{seed, true});
    Random script(5);
    bool saw_end_screen = false;
    for (int frame = 0; frame < 2400; ++frame) {
        FrameInput input;
        if (frame % 7 == 0) {
            input.events.push_back(InputEvent::press(Key::Space));
        }
        if (frame == 600) {
            // The last life, and an alien shot onto the cannon: the run loses a game.
            for (Game* game : {&partial, &full}) {
                game->lives = 1;
                game->join(game->alien_bullets,
                           std::make_shared<Bullet>(game->player->rect.centerx(),
                                                    game->player->rect.bottom(), 4.0, RED));
            }
        }
        saw_end_screen = saw_end_screen || partial.state == STATE_GAMEOVER;
        if (partial.state == STATE_GAMEOVER && frame % 50 == 0) {
            input.events.push_back(InputEvent::press(Key::R));
        }
        input.held.left = script.real() < 0.4;
        input.held.right = script.real() < 0.4;
        partial.advance(input);
        full.advance(input);
        partial.compose_frame();
        full.compose_frame();
        if (frame % 10 == 0 || partial.shake_amount > 0 || partial.state != STATE_PLAYING) {
            ASSERT_TRUE(same_pixels(partial.screen, full.screen)) << "frame " << frame;
        }
    }
    EXPECT_TRUE(saw_end_screen) << "state " << static_cast<int>(partial.state) << " lives "
                                << partial.lives << " wave " << partial.wave << " shield "
                                << partial.player->is_shielded << " shots " << partial.total_shots;
}

}  // namespace
