// Kept text: rendered once per font, colour and text, and still there to be drawn
// for the rest of the frame even when the cache has just started afresh.

#include <gtest/gtest.h>

#include <string>

#include "platform/Font.h"
#include "platform/Platform.h"
#include "view/TextCache.h"

namespace {

TEST(TextCache, ATextRenderedBeforeTheCacheStartsAfreshCanStillBeDrawn) {
    Platform platform;
    Font font("Courier New", 22);
    TextCache cache;
    const Surface& first = cache.render(font, "SCORE: 0000", WHITE);
    EXPECT_EQ(&cache.render(font, "SCORE: 0000", WHITE), &first) << "rendered once";
    const int width = first.width();
    for (std::size_t i = 0; i <= TextCache::CAPACITY; ++i) {
        cache.render(font, std::to_string(i), WHITE);
    }
    EXPECT_LT(cache.size(), TextCache::CAPACITY);  // it did start afresh
    // A frame that drew the first text before the fresh start draws it afterwards.
    Surface screen(200, 40, Surface::Alpha::Opaque);
    screen.blit(first, 0, 0);
    EXPECT_EQ(first.width(), width);
}

}  // namespace
