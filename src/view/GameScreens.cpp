#include "view/GameView.h"

// The title screen with its point table and the end screen with the game's
// statistics; both are drawn every frame over the starfield, under the scanlines.

#include <array>
#include <string>

#include "view/HudText.h"

namespace {

constexpr Color BOX_FILL{20, 20, 40};

}  // namespace

void GameView::draw_start_screen(const FrameScene& scene) {
    draw_text("KRYNDAL", title_font_, GREEN, 400, 140);
    draw_text("MARNEK EDITION", main_font_, WHITE, 400, 190);

    // Pictures first, then their values, a row every 40 pixels.
    for (int type = 0; type < 3; ++type) {
        const PointTableRow& row = point_table_[static_cast<std::size_t>(type)];
        canvas_.blit(row.picture, 300, 270 + 40 * type);
        draw_text("= " + std::to_string(row.points) + " PTS", main_font_, WHITE, 440,
                  285 + 40 * type);
    }
    // The mystery ship's worth is left a surprise.
    canvas_.fill_ellipse({305, 390, 30, 15}, RED);
    draw_text("= ??? PTS", main_font_, WHITE, 440, 285 + 40 * 3);

    draw_text("S: SHIELD | M: MULTI-SHOT", main_font_, CYAN, 400, 460);
    draw_text(padded_number("BEST: ", scene.counters.high_score), main_font_, YELLOW, 400, 510);
    draw_text("[SPACE] TO START   [Q] TO QUIT", main_font_, GRAY, 400, 555);
}

void GameView::draw_end_screen(const FrameScene& scene) {
    draw_text("MISSION OVER", title_font_, RED, 400, 120);

    const Rect box{(SCREEN_WIDTH - 500) / 2, 180, 500, 260};
    canvas_.fill_rect(box, BOX_FILL, 10);
    // After the fill, or the fill would cover the border.
    canvas_.rect_outline(box, WHITE, 2, 10);

    struct Row {
        const char* label;
        std::string value;
        Color color;
    };
    // The wave in progress does not count as cleared: ending in wave 3 shows 2.
    const std::array<Row, 4> rows{{
        {"FINAL SCORE:", std::to_string(scene.counters.score), YELLOW},
        {"WAVES CLEARED:", std::to_string(scene.counters.wave - 1), WHITE},
        {"UFOs SMASHED:", std::to_string(scene.counters.ufos_destroyed), RED},
        {"ACCURACY:", accuracy_text(scene.counters.total_hits, scene.counters.total_shots), GREEN},
    }};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int y = 220 + 45 * static_cast<int>(i);
        draw_text(rows[i].label, main_font_, WHITE, box.x + 40, y, false);
        draw_text(rows[i].value, main_font_, rows[i].color, box.right() - 150, y, false);
    }

    draw_text("PRESS [R] FOR MENU  |  [Q] TO QUIT", main_font_, GREEN, 400, 500);
}
