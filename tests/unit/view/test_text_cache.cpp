// Kept text: rendered once per font, colour and text, and still drawn with the frame
// it was handed to even when the cache has just started afresh.

#include <gtest/gtest.h>

#include <cstdint>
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
    const Picture first = cache.render(font, "SCORE: 0000", WHITE);
    EXPECT_EQ(cache.render(font, "SCORE: 0000", WHITE).sealed_id(), first.sealed_id())
        << "rendered once";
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

// What render hands out is the caller's own: held as it comes (a reference to a kept
// entry would dangle here, which the sanitizer build reports), it outlives the cache
// starting afresh and still draws the text.
TEST(TextCache, ATextHeldAcrossTheCacheStartingAfreshIsStillWhole) {
    Platform platform;
    const Font font = open_font("Courier New", 22);
    TextCache cache;
    const auto& held = cache.render(font, "LIVES: 3", GREEN);
    const std::uint64_t id = held.sealed_id();
    for (std::size_t i = 0; i <= TextCache::CAPACITY; ++i) {
        cache.render(font, std::to_string(i), WHITE);
    }
    ASSERT_LT(cache.size(), TextCache::CAPACITY) << "the cache started afresh";
    EXPECT_EQ(held.sealed_id(), id);
    Surface screen(200, 40, Surface::Alpha::Opaque);
    screen.blit(held, 0, 0);
    int lit = 0;
    for (int y = 0; y < screen.height(); ++y) {
        for (int x = 0; x < screen.width(); ++x) {
            lit += screen.pixel(x, y) == GREEN ? 1 : 0;
        }
    }
    EXPECT_GT(lit, 20) << "the held text is drawn";
}

}  // namespace
