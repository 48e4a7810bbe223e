#pragma once
// How the game's picture is shown in a window of another size: scaled to fit with
// its aspect kept, centred, on black bars. A window a whole multiple of the picture
// shows each pixel as a crisp square block; any other size is scaled smoothly by
// SDL's own linear scaler.
//
// Blocks scale from any place alike, so only the places a frame changed are scaled.
// A smooth scale is made in fixed tiles of 8 × 8 picture pixels, each tile on its
// own, the same way whether the whole window is scaled or only what a frame changed:
// SDL works out its sampling steps from the sizes it is handed, so scaling a small
// place would not give the pixels scaling the whole picture gives, while scaling the
// same tiles every time does, exactly. A smooth tile is scaled together with one
// picture pixel around it, what the filter reads across the tile's edges, so that no
// seam shows between tiles; a change therefore reaches the tiles within one pixel.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "base/Rect.h"
#include "gfx/Surface.h"

struct SDL_Surface;

class WindowScaler {
public:
    static constexpr int TILE = 8;

    // What a window of width × height pixels holds when it shows the whole picture:
    // the picture scaled to fit, centred, black around it (a plain copy when the sizes
    // are equal), in the picture's own pixel format. After every present the game's
    // window holds exactly this of the frame painted whole; tests compare with it.
    static Surface whole_window(const Surface& picture, int width, int height);

    // The fit of a picture of picture_width × picture_height into a window of
    // window_width × window_height pixels.
    WindowScaler(int picture_width, int picture_height, int window_width, int window_height);
    ~WindowScaler();
    WindowScaler(WindowScaler&&) noexcept;
    WindowScaler& operator=(WindowScaler&&) noexcept;

    // Where the picture lies in the window; empty when the window is too small to
    // show any of it.
    const Rect& target() const { return target_; }
    // A whole multiple: every picture pixel becomes a square block of window pixels.
    bool crisp() const { return crisp_; }

    // Scales the whole picture into the window's surface and blacks the bars.
    void scale_whole(const Surface& picture, Surface& window);
    // Scales again what the changed places of the picture reach (the places
    // themselves in blocks, the tiles within a pixel of them when smooth) and puts
    // the places of the window that were scaled into `presented` (cleared first).
    // Whatever lies outside the picture is ignored.
    void scale_changed(const Surface& picture, Surface& window, std::span<const Rect> changed,
                       std::vector<Rect>& presented);

private:
    int map_x(int picture_x) const;
    int map_y(int picture_y) const;
    Rect clipped_to_picture(const Rect& r) const;
    Rect tile_source(int column, int row) const;
    Rect window_place(const Rect& source) const;
    void scale_tile(const Surface& picture, Surface& window, int column, int row);
    SDL_Surface* scratch_for(const SDL_Surface* picture, int width, int height);

    int picture_width_;
    int picture_height_;
    int window_width_;
    int window_height_;
    Rect target_;
    bool crisp_ = false;
    int columns_ = 0;
    int rows_ = 0;
    std::vector<std::uint8_t> marked_;  // per tile, while scale_changed runs
    // The presented places ending where the current row of tiles begins, and those
    // ending where it ends.
    std::vector<std::size_t> open_;
    std::vector<std::size_t> next_open_;
    // A smooth tile with its border is scaled here first, then only the tile's own
    // place is copied to the window.
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> scratch_;
};
