#pragma once
// Pictures kept by what they show: each is made the first time it is asked for and
// handed out after that, for sprites to share. A picture handed out stays where it
// is for as long as the shelf, however many more are kept after it.

#include <deque>
#include <utility>

#include "gfx/Picture.h"

template <class Key>
class PictureShelf {
public:
    // The picture kept for `key`, made by `make()` if there is none yet.
    template <class Make>
    const Picture& get(const Key& key, Make make) {
        for (const auto& [kept, picture] : pictures_) {
            if (kept == key) {
                return picture;
            }
        }
        return pictures_.emplace_back(key, make()).second;
    }

private:
    std::deque<std::pair<Key, Picture>> pictures_;
};
