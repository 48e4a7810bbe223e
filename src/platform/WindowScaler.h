#pragma once
// How the game's picture is shown in a window of another size: scaled to fit with
// its aspect kept, centred, on black bars. A window a whole multiple of the picture
// shows each pixel as a crisp square block; any other size is scaled smoothly
// (bilinear, pixel for pixel what one SDL_SoftStretchLinear of the whole picture
// into the fitted place gives where SDL scales with SSE2 or NEON), the same pixels
// on every system.
//
// pixman does the scaling: under a scale transform it works out every window pixel
// from that pixel's own position alone, so scaling any place of the window gives
// exactly the pixels scaling the whole window gives. A frame therefore scales only
// the window places its changed picture places reach: for each window column and
// row the scaler knows which picture columns and rows the filter reads, and a
// changed place reaches the window columns and rows reading any of its own.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "base/Rect.h"
#include "gfx/Surface.h"

class WindowScaler {
public:
    // Two window places are scaled and presented as one when the place holding both
    // has no more than this many pixels beyond theirs. A join saves one scale call
    // and one request to the display but scales and presents the pixels between
    // the two, and those soon cost more, so only near neighbours (two stars a few
    // pixels apart) are joined. Measured under openbox, fullscreen play costs 1.3 ×
    // the bare loop with a limit of 3,000, about 1.0 × with 900, 0.9 × with 100.
    static constexpr long JOIN_PIXELS = 100;
    // A place is tried against this many of the places last added (they come in
    // order, top to bottom), not all of them: nearby ones are among those.
    static constexpr std::size_t JOIN_LOOKBACK = 12;

    // The fit of a picture of picture_width × picture_height into a window of
    // window_width × window_height pixels.
    WindowScaler(int picture_width, int picture_height, int window_width, int window_height);

    // Whether pictures and windows of this SDL pixel format can be scaled.
    static bool scales_format(std::uint32_t sdl_format);

    // Where the picture lies in the window; empty when the window is too small to
    // show any of it.
    const Rect& target() const { return target_; }
    // A whole multiple: every picture pixel becomes a square block of window pixels.
    bool crisp() const { return crisp_; }

    // Scales the whole picture into the window's surface and blacks the bars.
    // Both scaling calls take only the picture and window sizes the scaler was made
    // for, in a format it scales; any other throws PlatformError saying so, since
    // presenting the window unscaled would show a stale or torn frame.
    void scale_whole(const Surface& picture, Surface& window) const;
    // Scales again the window places the changed places of the picture reach and
    // puts them into `presented` (cleared first), nearby ones joined where one
    // larger place costs the display less than two. Whatever lies outside the
    // picture is ignored.
    void scale_changed(const Surface& picture, Surface& window, std::span<const Rect> changed,
                       std::vector<Rect>& presented);

    // The window place (in window pixels) whose pixels read any of the given place
    // of the picture; empty when none do.
    Rect reach(const Rect& picture_place) const;

private:
    // For one axis: which picture pixels the window pixels of the fitted place read.
    struct Axis {
        // Per window pixel from the place's start, the first and last picture pixel
        // the filter reads; both only grow along the axis.
        std::vector<int> first;
        std::vector<int> last;
        // Per picture pixel p (0 to the picture's size): the first window pixel
        // whose last read is p or later, and the first whose first read is.
        std::vector<int> begins;
        std::vector<int> ends;
        // Fills begins and ends from first and last.
        void index(int picture_size);
        // The window pixels, from the place's start, reading any of [from, to).
        std::pair<int, int> reaching(int from, int to) const { return {begins[from], ends[to]}; }
    };

    // Throws PlatformError unless the surfaces are the sizes the scaler was made for.
    void check_sizes(const Surface& picture, const Surface& window) const;
    // Scales the given places of the window (each within the target); throws
    // PlatformError when the surfaces are not the sizes or formats scaled here.
    void scale(const Surface& picture, Surface& window, std::span<const Rect> places) const;
    static Axis bilinear_axis(int picture_size, int window_size);
    static void join_into(std::vector<Rect>& places, Rect place);

    int picture_width_;
    int picture_height_;
    int window_width_;
    int window_height_;
    Rect target_;
    bool crisp_ = false;
    // A crisp scale as a plain affine step when that is exact for this window, a
    // projective divide otherwise (see the constructor).
    bool crisp_affine_ = false;
    std::int32_t block_step_x_ = 0;  // the affine steps, in 16.16
    std::int32_t block_step_y_ = 0;
    Axis columns_;
    Axis rows_;
    std::vector<Rect> reached_;  // while scale_changed runs
};
