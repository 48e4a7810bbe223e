#include "core/Game.h"

// The composition of every frame: backdrop, the state's picture, scanlines.

#include "view/HudText.h"

void Game::draw() {
    compose_frame();
    window_.present();
}

void Game::compose_frame() {
    // The offsets are drawn in every state, to keep the random sequence the same
    // whatever is shown, but only play uses them.
    int ox = 0;
    int oy = 0;
    if (shake_amount > 0) {
        ox = random_.integer(-shake_amount, shake_amount);
        oy = random_.integer(-shake_amount, shake_amount);
    }
    if (redraw_everything_) {
        canvas_.redraw_everything();
    }
    canvas_.begin(BLACK);
    starfield.draw(canvas_);
    switch (state) {
        case STATE_START:
            draw_start_screen();
            break;
        case STATE_PLAYING:
            draw_playfield(ox, oy);
            draw_hud();
            break;
        case STATE_GAMEOVER:
            draw_end_screen();
            break;
    }
    // The scanlines go over everything, in every state.
    canvas_.finish();
}

void Game::draw_playfield(int ox, int oy) {
    // Join order is layering: cannon, formation, blocks over it, then everything
    // made in play in the order it was made.
    for (const auto& sprite : all_sprites.members()) {
        canvas_.blit(sprite->image, sprite->rect.x + ox, sprite->rect.y + oy);
    }
}

void Game::draw_hud() {
    draw_text(padded_number("SCORE: ", score), font_main, WHITE, 20, 20, false);
    draw_text("WAVE: " + std::to_string(wave), font_main, BLUE, 20, SCREEN_HEIGHT - 35, false);
    draw_text("LIVES: " + std::to_string(lives), font_main, GREEN, SCREEN_WIDTH - 150, 20, false);
    if (player->multi_shot_timer > 0) {
        // 150 pixels for a fresh multi-shot, one fewer every three frames.
        canvas_.fill_rect({20, 50, player->multi_shot_timer / 3, 6}, YELLOW, 3);
    }
}

void Game::draw_text(std::string_view text, const Font& font, Color color, int x, int y,
                     bool center) {
    const Surface& rendered = text_cache_.render(font, text, color);
    if (center) {
        x -= rendered.width() / 2;
        y -= rendered.height() / 2;
    }
    canvas_.blit(rendered, x, y);
}
