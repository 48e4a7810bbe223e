#include "platform/WindowPresenter.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>

#include "system/WindowPresent.h"

WindowPresenter::WindowPresenter(SDL_Window* window) : window_(window) {}

WindowPresenter::~WindowPresenter() = default;

bool WindowPresenter::present(WindowPicture& picture, std::span<const Rect> changed) {
    presented_ = {};
    if (!picture.window_surface()) {
        return true;  // no surface to show now; the next frame takes one up
    }
    if (needs_whole_.exchange(false)) {
        return present_whole(picture);
    }
    if (changed.empty()) {
        return true;
    }
    return show(picture.window_surface(), picture.reach(changed));
}

bool WindowPresenter::present_whole(WindowPicture& picture) {
    picture.reach_whole();
    const bool ok = shown(window_present::show_places(window_, nullptr, 0));
    const Surface& surface = picture.window_surface();
    presented_ = {true, 1, static_cast<long>(surface.width()) * surface.height()};
    return ok;
}

bool WindowPresenter::show(const Surface& window_surface, std::span<const Rect> places) {
    const int width = window_surface.width();
    const int height = window_surface.height();
    rects_.clear();
    long pixels = 0;
    for (const Rect& place : places) {
        const int x0 = std::max(place.x, 0);
        const int y0 = std::max(place.y, 0);
        const int x1 = std::min(place.right(), width);
        const int y1 = std::min(place.bottom(), height);
        if (x0 < x1 && y0 < y1) {
            rects_.push_back(SDL_Rect{x0, y0, x1 - x0, y1 - y0});
            pixels += static_cast<long>(x1 - x0) * (y1 - y0);
        }
    }
    bool ok = true;
    if (!rects_.empty()) {
        ok = shown(
            window_present::show_places(window_, rects_.data(), static_cast<int>(rects_.size())));
    }
    presented_ = {false, static_cast<int>(rects_.size()), pixels};
    return ok;
}

bool WindowPresenter::shown(int result) {
    if (result == 0) {
        return true;
    }
    // The display did not get this frame's changes: the next present hands it the
    // whole window.
    needs_whole_ = true;
    if (!told_of_failure_) {
        std::fprintf(stderr, "kryndal: a frame could not be shown: %s\n", SDL_GetError());
        told_of_failure_ = true;
    }
    return false;
}
