#pragma once
// A 32-bit image that owns its SDL surface: per-pixel alpha by default, opaque
// where a drawing says so. The window's own surface is borrowed, not owned. An
// image that cannot be made (no memory for its pixels) throws SurfaceError naming
// its size and SDL's reason, rather than leave an empty image that draws nothing.

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>

#include "base/Color.h"
#include "base/Rect.h"
#include "gfx/DrawingWatch.h"

struct SDL_Surface;

class SurfaceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Surface {
public:
    enum class Alpha { PerPixel, Opaque };

    Surface() = default;  // an empty surface, 0 x 0, that draws nothing
    // A new image, fully transparent (per-pixel alpha) or black (opaque). Throws
    // SurfaceError when SDL cannot make it.
    Surface(int width, int height, Alpha alpha = Alpha::PerPixel);

    // Wraps a surface that someone else frees (the window's).
    static Surface borrow(SDL_Surface* surface);
    // Takes ownership of a surface made by SDL or SDL_ttf; none gives an empty
    // image. Throws SurfaceError when its copy in the game's layout cannot be made.
    static Surface adopt(SDL_Surface* surface);

    // Finds and keeps the smallest rectangle holding every pixel that is not fully
    // transparent, for a picture that will not be drawn on again (see Picture).
    // Drawing the picture changes the screen only there.
    void seal_content_bounds();
    // The kept content rectangle, or the whole image when none was kept.
    Rect content_bounds() const;
    // A number no other picture ever gets, given when its content bounds are kept
    // (the picture is final from then on): two draws of the same sealed picture at
    // the same place give the same pixels. 0 for an image that may still be drawn on.
    std::uint64_t sealed_id() const { return sealed_id_; }

    int width() const;
    int height() const;
    bool has_alpha() const { return alpha_ == Alpha::PerPixel; }
    explicit operator bool() const { return surface_ != nullptr; }

    // Writes the colour, alpha included, into every pixel.
    void fill(Color color);
    Color pixel(int x, int y) const;            // transparent black outside the image
    void set_pixel(int x, int y, Color color);  // ignored outside the image

    // Draws src with its top-left at (x, y): blended by its alpha where it has
    // one, replacing what lies under it where it is opaque.
    void blit(const Surface& src, int x, int y);

    // Drawing on this surface (blits and the drawing primitives) touches only the
    // given rectangle until the clip is lifted again.
    void set_clip(const Rect& area);
    void clear_clip();

    // Every drawing on this surface starts here: the fills, pixel writes and blits
    // above and every primitive of Draw.h. A sealed picture is final and may be
    // shown by many sprites and remembered by the frame canvas as unchanged, so
    // drawing on one is a fault of ours: the game stops at once, saying so, rather
    // than show stale pixels. One test of a number per call, in every build.
    void note_drawing() {
        if (sealed_id_ != 0) {
            refuse_drawing();
        }
        DrawingWatch::note(this);
    }

    // SDL's own handle: writable only through a surface that may be drawn on, so a
    // sealed picture, handed out const, cannot be drawn on through SDL unchecked.
    SDL_Surface* sdl() { return surface_.get(); }
    const SDL_Surface* sdl() const { return surface_.get(); }
    // SDL's C functions that only read a surface (a blit's source, a conversion, the
    // window's icon) take a writable handle all the same. This is the one place a
    // read-only handle is made writable, for them alone: what it is handed to must
    // not draw on it.
    static SDL_Surface* for_sdl_reading(const SDL_Surface* surface) {
        return const_cast<SDL_Surface*>(surface);
    }

    // How many SDL images the game's surfaces own right now, borrowed ones not
    // counted: every one of them must be gone before SDL stops.
    static long images_alive();

private:
    [[noreturn]] void refuse_drawing() const;

    using Handle = std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>;
    Surface(Handle handle, Alpha alpha) : surface_(std::move(handle)), alpha_(alpha) {}

    Handle surface_{nullptr, nullptr};
    Alpha alpha_ = Alpha::PerPixel;
    std::optional<Rect> content_bounds_;
    std::uint64_t sealed_id_ = 0;
};
