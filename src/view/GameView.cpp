#include "view/GameView.h"

// The composition of every frame: backdrop, the state's picture, scanlines.

#include <cstdint>
#include <string>

#include "view/HudText.h"

namespace {

constexpr int MULTI_SHOT_BAR_WIDTH = 150;  // pixels, for a fresh multi-shot

}  // namespace

GameView::GameView(const Font& main_font, const Font& title_font, TextCache& texts,
                   std::array<PointTableRow, 3> point_table, int multi_shot_frames)
    : main_font_(main_font),
      title_font_(title_font),
      text_cache_(texts),
      point_table_(std::move(point_table)),
      multi_shot_frames_(multi_shot_frames) {}

void GameView::draw(FrameTarget target, const FrameScene& scene) {
    if (redraw_everything_) {
        canvas_.redraw_everything();
    }
    canvas_.begin(target, BLACK);
    draw_stars(scene.starfield);
    switch (scene.state) {
        case STATE_START:
            draw_start_screen(scene);
            break;
        case STATE_PLAYING:
            draw_playfield(scene);
            draw_hud(scene);
            break;
        case STATE_GAMEOVER:
            draw_end_screen(scene);
            break;
    }
    // The scanlines go over everything, in every state.
    canvas_.finish();
}

void GameView::draw_stars(const Starfield& starfield) {
    for (const Starfield::Star& star : starfield.stars) {
        const auto grey = static_cast<std::uint8_t>(star.brightness);
        canvas_.fill_rect({star.x, static_cast<int>(star.y), star.size, star.size},
                          Color{grey, grey, grey});
    }
}

void GameView::draw_playfield(const FrameScene& scene) {
    // Join order is layering: cannon, formation, blocks over it, then everything
    // made in play in the order it was made.
    for (const auto& sprite : scene.sprites.members()) {
        canvas_.blit(sprite->image, sprite->rect.x + scene.shake_x, sprite->rect.y + scene.shake_y);
    }
}

void GameView::draw_hud(const FrameScene& scene) {
    draw_text(padded_number("SCORE: ", scene.counters.score), main_font_, WHITE, 20, 20, false);
    draw_text("WAVE: " + std::to_string(scene.counters.wave), main_font_, BLUE, 20,
              SCREEN_HEIGHT - 35, false);
    draw_text("LIVES: " + std::to_string(scene.counters.lives), main_font_, GREEN,
              SCREEN_WIDTH - 150, 20, false);
    if (scene.multi_shot_timer > 0) {
        // Full for a fresh multi-shot, shrinking with the frames left.
        const int width = scene.multi_shot_timer * MULTI_SHOT_BAR_WIDTH / multi_shot_frames_;
        canvas_.fill_rect({20, 50, width, 6}, YELLOW, 3);
    }
}

void GameView::draw_text(std::string_view text, const Font& font, Color color, int x, int y,
                         bool center) {
    const Picture rendered = text_cache_.render(font, text, color);
    if (center) {
        x -= rendered.width() / 2;
        y -= rendered.height() / 2;
    }
    canvas_.blit(rendered, x, y);
}
