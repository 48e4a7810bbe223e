#include "view/TextCache.h"

namespace {

// Written into a buffer the cache keeps, so looking up a kept text allocates nothing.
void write_key(std::string& key, const Font& font, std::string_view text, Color color) {
    key.clear();
    const Font* font_address = &font;  // each loaded font is its own entry
    key.append(reinterpret_cast<const char*>(&font_address), sizeof font_address);
    key.push_back(static_cast<char>(color.r));
    key.push_back(static_cast<char>(color.g));
    key.push_back(static_cast<char>(color.b));
    key.push_back(static_cast<char>(color.a));
    key.append(text);
}

}  // namespace

Picture TextCache::render(const Font& font, std::string_view text, Color color) {
    write_key(key_, font, text, color);
    if (auto found = entries_.find(key_); found != entries_.end()) {
        return found->second;
    }
    if (entries_.size() >= CAPACITY) {
        entries_.clear();
    }
    // Kept text is never drawn on.
    return entries_.emplace(key_, Picture::seal(font.render(text, color))).first->second;
}
