#include "core/Game.h"

// The title screen with its point table and the end screen with the game's
// statistics; both are drawn every frame over the starfield, under the scanlines.

#include <array>

#include "view/HudText.h"

namespace {

constexpr Color BOX_FILL{20, 20, 40};

}  // namespace

void Game::draw_start_screen() {
    draw_text("KRYNDAL", font_title, GREEN, 400, 140);
    draw_text("MARNEK EDITION", font_main, WHITE, 400, 190);

    // Pictures first, then their values, a row every 40 pixels.
    static constexpr std::array<const char*, 4> VALUES{"30", "20", "10", "???"};
    for (int type = 0; type < 3; ++type) {
        canvas_.blit(title_aliens_[static_cast<std::size_t>(type)]->image, 300, 270 + 40 * type);
        draw_text(std::string("= ") + VALUES[static_cast<std::size_t>(type)] + " PTS", font_main,
                  WHITE, 440, 285 + 40 * type);
    }
    canvas_.fill_ellipse({305, 390, 30, 15}, RED);
    draw_text(std::string("= ") + VALUES[3] + " PTS", font_main, WHITE, 440, 285 + 40 * 3);

    draw_text("S: SHIELD | M: MULTI-SHOT", font_main, CYAN, 400, 460);
    draw_text(padded_number("BEST: ", high_score), font_main, YELLOW, 400, 510);
    draw_text("[SPACE] TO START   [Q] TO QUIT", font_main, GRAY, 400, 555);
}

void Game::draw_end_screen() {
    draw_text("MISSION OVER", font_title, RED, 400, 120);

    const Rect box{(SCREEN_WIDTH - 500) / 2, 180, 500, 260};
    canvas_.fill_rect(box, BOX_FILL, 10);
    canvas_.rect_outline(box, WHITE, 2, 10);

    struct Row {
        const char* label;
        std::string value;
        Color color;
    };
    const std::array<Row, 4> rows{{
        {"FINAL SCORE:", std::to_string(score), YELLOW},
        {"WAVES CLEARED:", std::to_string(wave - 1), WHITE},
        {"UFOs SMASHED:", std::to_string(ufos_destroyed), RED},
        {"ACCURACY:", accuracy_text(total_hits, total_shots), GREEN},
    }};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int y = 220 + 45 * static_cast<int>(i);
        draw_text(rows[i].label, font_main, WHITE, box.x + 40, y, false);
        draw_text(rows[i].value, font_main, rows[i].color, box.right() - 150, y, false);
    }

    draw_text("PRESS [R] FOR MENU  |  [Q] TO QUIT", font_main, GREEN, 400, 500);
}
