#pragma once
// The drawing of a frame: the game hands its view what the frame shows, and the
// view composes it on the screen through the frame canvas. It reads what it is
// handed and changes none of it; it knows nothing of the rules.

#include <array>
#include <string_view>

#include "base/Color.h"
#include "base/Counters.h"
#include "base/constants.h"
#include "gfx/Font.h"
#include "gfx/Picture.h"
#include "gfx/Surface.h"
#include "scene/Sprite.h"
#include "scene/SpriteGroup.h"
#include "scene/Starfield.h"
#include "view/FrameCanvas.h"
#include "view/TextCache.h"

// What one frame shows, as the game stands when it is drawn.
struct FrameScene {
    State state = STATE_START;
    const Starfield& starfield;
    // Every sprite of the level, in join order, which is the drawing order.
    const SpriteGroup<>& sprites;
    // The shake's offsets of this frame, for the sprites in play only.
    int shake_x = 0;
    int shake_y = 0;
    Counters counters;
    int multi_shot_timer = 0;  // the cannon's, for the HUD bar
};

// One row of the title screen's point table: an alien's picture and what it scores.
struct PointTableRow {
    Picture picture;
    int points = 0;
};

class GameView {
public:
    // Draws with the game's fonts and keeps its texts in `texts`, all of which must
    // outlive the view; the title screen's point table shows `point_table` (an alien
    // of each type, top row first), and the HUD's bar is full for a multi-shot of
    // `multi_shot_frames` frames left.
    GameView(const Font& main_font, const Font& title_font, TextCache& texts,
             std::array<PointTableRow, 3> point_table, int multi_shot_frames);

    // Composes the frame on the picture handed over for it, ready to present.
    void draw(FrameTarget target, const FrameScene& scene);
    // Paint the whole screen every frame instead of only where the frame changed;
    // the two must give the same pictures, and tests compare them.
    void redraw_everything(bool on) { redraw_everything_ = on; }
    // The places the last frame changed on the screen: what must be presented.
    const std::vector<Rect>& damage() const { return canvas_.damage(); }

private:
    void draw_stars(const Starfield& starfield);
    void draw_playfield(const FrameScene& scene);
    void draw_hud(const FrameScene& scene);
    void draw_start_screen(const FrameScene& scene);
    void draw_end_screen(const FrameScene& scene);
    void draw_text(std::string_view text, const Font& font, Color color, int x, int y,
                   bool center = true);

    const Font& main_font_;
    const Font& title_font_;
    FrameCanvas canvas_;
    bool redraw_everything_ = false;
    TextCache& text_cache_;
    std::array<PointTableRow, 3> point_table_;
    int multi_shot_frames_;
};
