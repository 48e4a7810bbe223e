#include "platform/WindowScaler.h"

#include <SDL.h>
#include <pixman.h>

#include <algorithm>
#include <memory>
#include <numeric>
#include <string>

#include "system/PlatformError.h"

namespace {

constexpr int FIXED_ONE = 1 << 16;  // pixman's 16.16 fixed point

struct ImageUnref {
    void operator()(pixman_image_t* image) const { pixman_image_unref(image); }
};
using Image = std::unique_ptr<pixman_image_t, ImageUnref>;

// pixman names the same packed 32- and 16-bit layouts SDL does.
pixman_format_code_t pixman_format_of(Uint32 sdl_format) {
    switch (sdl_format) {
        case SDL_PIXELFORMAT_RGB888:
            return PIXMAN_x8r8g8b8;
        case SDL_PIXELFORMAT_ARGB8888:
            return PIXMAN_a8r8g8b8;
        case SDL_PIXELFORMAT_BGR888:
            return PIXMAN_x8b8g8r8;
        case SDL_PIXELFORMAT_ABGR8888:
            return PIXMAN_a8b8g8r8;
        case SDL_PIXELFORMAT_RGBX8888:
            return PIXMAN_r8g8b8x8;
        case SDL_PIXELFORMAT_RGBA8888:
            return PIXMAN_r8g8b8a8;
        case SDL_PIXELFORMAT_BGRX8888:
            return PIXMAN_b8g8r8x8;
        case SDL_PIXELFORMAT_BGRA8888:
            return PIXMAN_b8g8r8a8;
        case SDL_PIXELFORMAT_RGB565:
            return PIXMAN_r5g6b5;
        case SDL_PIXELFORMAT_BGR565:
            return PIXMAN_b5g6r5;
        default:
            return static_cast<pixman_format_code_t>(0);
    }
}

// An image of pixman's over a surface's own pixels: nothing is copied.
Image image_of(const SDL_Surface* surface) {
    const pixman_format_code_t format = pixman_format_of(surface->format->format);
    if (format == 0) {
        return Image();
    }
    return Image(pixman_image_create_bits(format, surface->w, surface->h,
                                          static_cast<std::uint32_t*>(surface->pixels),
                                          surface->pitch));
}

// Whether pixman's nearest filter under an affine scale of `step` shows picture
// pixel i in window pixels k·i to k·i + k − 1 exactly, for a line of `size` picture
// pixels. The step is a rounded 1/k, so its error adds up along the line; pixman
// itself is asked, on a line of distinct pixels.
bool blocks_exact(int size, int k, pixman_fixed_t step, bool across) {
    std::vector<std::uint32_t> line(static_cast<std::size_t>(size));
    std::iota(line.begin(), line.end(), 0u);
    std::vector<std::uint32_t> blocks(static_cast<std::size_t>(size) * k);
    const int w = across ? size : 1;
    const int h = across ? 1 : size;
    Image from(pixman_image_create_bits(PIXMAN_x8r8g8b8, w, h, line.data(), w * 4));
    Image to(pixman_image_create_bits(PIXMAN_x8r8g8b8, w == 1 ? 1 : w * k, h == 1 ? 1 : h * k,
                                      blocks.data(), (w == 1 ? 1 : w * k) * 4));
    if (!from || !to) {
        return false;
    }
    pixman_transform_t scale;
    pixman_transform_init_scale(&scale, step, step);
    pixman_image_set_transform(from.get(), &scale);
    pixman_image_set_filter(from.get(), PIXMAN_FILTER_NEAREST, nullptr, 0);
    pixman_image_set_repeat(from.get(), PIXMAN_REPEAT_PAD);
    pixman_image_composite32(PIXMAN_OP_SRC, from.get(), nullptr, to.get(), 0, 0, 0, 0, 0, 0,
                             across ? size * k : 1, across ? 1 : size * k);
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        if ((blocks[i] & 0x00ffffff) != i / static_cast<std::size_t>(k)) {
            return false;
        }
    }
    return true;
}

// The affine step of 1/k that gives exact blocks on this line, or 0 when neither
// rounding of it does.
pixman_fixed_t exact_block_step(int size, int k, bool across) {
    for (const pixman_fixed_t step : {(FIXED_ONE + k - 1) / k, FIXED_ONE / k}) {
        if (blocks_exact(size, k, step, across)) {
            return step;
        }
    }
    return 0;
}

std::string size_of(const Surface& surface) {
    return std::to_string(surface.width()) + " x " + std::to_string(surface.height());
}

long area(const Rect& r) {
    return static_cast<long>(r.w) * r.h;
}

Rect bounds(const Rect& a, const Rect& b) {
    const int x0 = std::min(a.x, b.x);
    const int y0 = std::min(a.y, b.y);
    return {x0, y0, std::max(a.right(), b.right()) - x0, std::max(a.bottom(), b.bottom()) - y0};
}

long overlap(const Rect& a, const Rect& b) {
    const int w = std::min(a.right(), b.right()) - std::max(a.x, b.x);
    const int h = std::min(a.bottom(), b.bottom()) - std::max(a.y, b.y);
    return w > 0 && h > 0 ? static_cast<long>(w) * h : 0;
}

}  // namespace

WindowScaler::WindowScaler(int picture_width, int picture_height, int window_width,
                           int window_height)
    : picture_width_(std::max(picture_width, 1)),
      picture_height_(std::max(picture_height, 1)),
      window_width_(std::max(window_width, 0)),
      window_height_(std::max(window_height, 0)) {
    // The larger fit that still holds the whole picture, cut to whole pixels.
    const long wide = static_cast<long>(window_width_) * picture_height_;
    const long tall = static_cast<long>(window_height_) * picture_width_;
    int w = window_width_;
    int h = window_height_;
    if (wide > tall) {
        w = static_cast<int>(tall / picture_height_);
    } else {
        h = static_cast<int>(wide / picture_width_);
    }
    target_ =
        w > 0 && h > 0 ? Rect{(window_width_ - w) / 2, (window_height_ - h) / 2, w, h} : Rect{};
    crisp_ = w > 0 && w % picture_width_ == 0 && h % picture_height_ == 0 &&
             w / picture_width_ == h / picture_height_;
    if (target_.w == 0) {
        return;
    }
    if (crisp_) {
        // Window pixel i of the place shows picture pixel i / k, and reads no other.
        const int k = w / picture_width_;
        const auto blocks = [k](int size) {
            Axis axis;
            axis.first.resize(static_cast<std::size_t>(size) * k);
            for (std::size_t i = 0; i < axis.first.size(); ++i) {
                axis.first[i] = static_cast<int>(i) / k;
            }
            axis.last = axis.first;
            return axis;
        };
        columns_ = blocks(picture_width_);
        rows_ = blocks(picture_height_);
        // pixman's fast nearest scaler takes an affine step, a rounded 1/k whose
        // error adds up along a line; where neither rounding keeps every block
        // whole (some multiples from 9 × on), the scale is a projective divide by
        // k instead, exact at any multiple but many times slower.
        block_step_x_ = exact_block_step(picture_width_, k, true);
        block_step_y_ = exact_block_step(picture_height_, k, false);
        crisp_affine_ = block_step_x_ != 0 && block_step_y_ != 0;
    } else {
        columns_ = bilinear_axis(picture_width_, w);
        rows_ = bilinear_axis(picture_height_, h);
    }
    columns_.index(picture_width_);
    rows_.index(picture_height_);
}

// pixman's bilinear scale by the step SDL's linear scaler takes, the picture's size
// over the window's in 16.16 truncated: window pixel i samples the picture at
// (i + ½)·step − ½, in fixed point rounded as pixman rounds it, and blends the
// picture pixel there with the next one (the edge pixels stand in past the edges).
WindowScaler::Axis WindowScaler::bilinear_axis(int picture_size, int window_size) {
    const std::int64_t step = (static_cast<std::int64_t>(picture_size) << 16) / window_size;
    Axis axis;
    axis.first.resize(static_cast<std::size_t>(window_size));
    axis.last.resize(static_cast<std::size_t>(window_size));
    for (int i = 0; i < window_size; ++i) {
        const std::int64_t at = step * i + ((step + 1) >> 1) - (1 << 15);
        const int pixel = static_cast<int>(at >> 16);  // rounded down, below zero too
        axis.first[static_cast<std::size_t>(i)] = std::clamp(pixel, 0, picture_size - 1);
        axis.last[static_cast<std::size_t>(i)] = std::clamp(pixel + 1, 0, picture_size - 1);
    }
    return axis;
}

void WindowScaler::Axis::index(int picture_size) {
    begins.resize(static_cast<std::size_t>(picture_size) + 1);
    ends.resize(static_cast<std::size_t>(picture_size) + 1);
    for (int p = 0; p <= picture_size; ++p) {
        begins[static_cast<std::size_t>(p)] =
            static_cast<int>(std::lower_bound(last.begin(), last.end(), p) - last.begin());
        ends[static_cast<std::size_t>(p)] =
            static_cast<int>(std::lower_bound(first.begin(), first.end(), p) - first.begin());
    }
}

Rect WindowScaler::reach(const Rect& place) const {
    const int x0 = std::max(place.x, 0);
    const int y0 = std::max(place.y, 0);
    const int x1 = std::min(place.right(), picture_width_);
    const int y1 = std::min(place.bottom(), picture_height_);
    if (target_.w == 0 || x0 >= x1 || y0 >= y1) {
        return {};
    }
    const auto [left, right] = columns_.reaching(x0, x1);
    const auto [top, bottom] = rows_.reaching(y0, y1);
    if (left >= right || top >= bottom) {
        return {};
    }
    return {target_.x + left, target_.y + top, right - left, bottom - top};
}

void WindowScaler::check_sizes(const Surface& picture, const Surface& window) const {
    if (picture.width() == picture_width_ && picture.height() == picture_height_ &&
        window.width() == window_width_ && window.height() == window_height_) {
        return;
    }
    throw PlatformError("a " + size_of(picture) + " picture cannot be scaled into a " +
                        size_of(window) + " window by a scaler made for a " +
                        std::to_string(picture_width_) + " x " + std::to_string(picture_height_) +
                        " one in a " + std::to_string(window_width_) + " x " +
                        std::to_string(window_height_) + " one");
}

void WindowScaler::scale(const Surface& picture, Surface& window,
                         std::span<const Rect> places) const {
    check_sizes(picture, window);
    if (target_.w == 0 || places.empty()) {
        return;
    }
    const Image source = image_of(picture.sdl());
    const Image destination = image_of(window.sdl());
    if (!source || !destination) {
        throw PlatformError(
            std::string("the picture cannot be scaled into the window: pixman "
                        "takes no image of its pixels (") +
            SDL_GetPixelFormatName((source ? window : picture).sdl()->format->format) + ")");
    }
    pixman_transform_t transform;
    if (!crisp_) {
        pixman_transform_init_scale(
            &transform,
            static_cast<pixman_fixed_t>((static_cast<std::int64_t>(picture_width_) << 16) /
                                        target_.w),
            static_cast<pixman_fixed_t>((static_cast<std::int64_t>(picture_height_) << 16) /
                                        target_.h));
    } else if (crisp_affine_) {
        pixman_transform_init_scale(&transform, block_step_x_, block_step_y_);
    } else {
        pixman_transform_init_identity(&transform);
        transform.matrix[2][2] = pixman_int_to_fixed(target_.w / picture_width_);
    }
    pixman_image_set_transform(source.get(), &transform);
    pixman_image_set_filter(source.get(), crisp_ ? PIXMAN_FILTER_NEAREST : PIXMAN_FILTER_BILINEAR,
                            nullptr, 0);
    pixman_image_set_repeat(source.get(), PIXMAN_REPEAT_PAD);
    for (const Rect& place : places) {
        // Window pixel (x, y) is the scale's pixel (x, y) less the place's corner,
        // however little of the window is scaled.
        pixman_image_composite32(PIXMAN_OP_SRC, source.get(), nullptr, destination.get(),
                                 place.x - target_.x, place.y - target_.y, 0, 0, place.x, place.y,
                                 place.w, place.h);
    }
}

bool WindowScaler::scales_format(std::uint32_t sdl_format) {
    return pixman_format_of(sdl_format) != 0;
}

void WindowScaler::scale_whole(const Surface& picture, Surface& window) const {
    check_sizes(picture, window);
    SDL_Surface* to = window.sdl();
    if (to == nullptr) {
        return;  // a window of no pixels shows nothing
    }
    const Uint32 black = SDL_MapRGB(to->format, 0, 0, 0);
    if (target_.w == 0) {
        SDL_FillRect(to, nullptr, black);
        return;
    }
    const Rect& t = target_;
    const SDL_Rect bars[] = {
        {0, 0, window_width_, t.y},
        {0, t.bottom(), window_width_, window_height_ - t.bottom()},
        {0, t.y, t.x, t.h},
        {t.right(), t.y, window_width_ - t.right(), t.h},
    };
    for (const SDL_Rect& bar : bars) {
        if (bar.w > 0 && bar.h > 0) {
            SDL_FillRect(to, &bar, black);
        }
    }
    const Rect whole[] = {target_};
    scale(picture, window, whole);
}

void WindowScaler::scale_changed(const Surface& picture, Surface& window,
                                 std::span<const Rect> changed, std::vector<Rect>& presented) {
    presented.clear();
    reached_.clear();
    for (const Rect& place : changed) {
        const Rect r = reach(place);
        if (r.w > 0) {
            reached_.push_back(r);
        }
    }
    std::sort(reached_.begin(), reached_.end(),
              [](const Rect& a, const Rect& b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
    for (const Rect& r : reached_) {
        join_into(presented, r);
    }
    scale(picture, window, presented);
}

// Adds a place to the list, joined with one of the places last added where the
// place holding both has at most JOIN_PIXELS more than the two, and so on while
// the joined place joins another.
void WindowScaler::join_into(std::vector<Rect>& places, Rect place) {
    bool joined = true;
    while (joined) {
        joined = false;
        const std::size_t from = places.size() > JOIN_LOOKBACK ? places.size() - JOIN_LOOKBACK : 0;
        for (std::size_t i = places.size(); i-- > from;) {
            const Rect both = bounds(places[i], place);
            const long held = area(places[i]) + area(place) - overlap(places[i], place);
            if (area(both) - held <= JOIN_PIXELS) {
                place = both;
                places.erase(places.begin() + static_cast<std::ptrdiff_t>(i));
                joined = true;
                break;
            }
        }
    }
    places.push_back(place);
}
