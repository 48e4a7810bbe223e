// Kept text: rendered once per font, colour and text, and still drawn with the frame
// it was handed to even when the cache has just started afresh.

#include <gtest/gtest.h>

#include <string>

#include "gfx/Font.h"
#include "platform/Fonts.h"
#include "platform/Platform.h"
#include "view/FrameCanvas.h"
#include "view/TextCache.h"

namespace {

TEST(TextCache, ATextDrawnBeforeTheCacheStartsAfreshIsStillPaintedWithTheFrame) {
    Platform platform;
    const Font font = open_font("Courier New", 22);
    TextCache cache;
    Surface screen(200, 40, Surface::Alpha::Opaque);
    FrameCanvas canvas;
    canvas.begin({screen}, BLACK);
    const Picture& first = cache.render(font, "SCORE: 0000", WHITE);
    EXPECT_EQ(&cache.render(font, "SCORE: 0000", WHITE), &first) << "rendered once";
    canvas.blit(first, 0, 0);
    // The HUD's numbers fill the cache in the same frame, and it starts afresh.
    for (std::size_t i = 0; i <= TextCache::CAPACITY; ++i) {
        cache.render(font, std::to_string(i), WHITE);
    }
    EXPECT_LT(cache.size(), TextCache::CAPACITY);
    canvas.finish();
    int lit = 0;
    for (int y = 0; y < screen.height(); ++y) {
        for (int x = 0; x < screen.width(); ++x) {
            lit += screen.pixel(x, y) == WHITE ? 1 : 0;
        }
    }
    EXPECT_GT(lit, 20) << "the first text is on the screen";
}

}  // namespace
