#pragma once
// Keeps note of the game's drawing while it is in place: every drawing primitive,
// fill, pixel write and blit by the picture it changed, and every text rendered or
// image turned. Tests use it to prove where in a frame drawing happens. Only one watch
// notes at a time; without one, noting costs a test of one pointer.

#include <vector>

class Surface;

class DrawingWatch {
public:
    DrawingWatch();
    ~DrawingWatch();
    DrawingWatch(const DrawingWatch&) = delete;
    DrawingWatch& operator=(const DrawingWatch&) = delete;

    // What was drawn on, in order; a null entry for text rendered or an image turned,
    // which make a new picture rather than change one.
    const std::vector<const Surface*>& targets() const { return targets_; }

    // Called by every change to a Surface's pixels, and by Font and draw::rotate for
    // the pictures they make.
    static void note(const Surface* target) {
        if (active_ != nullptr) {
            active_->targets_.push_back(target);
        }
    }

private:
    static DrawingWatch* active_;
    DrawingWatch* outer_;
    std::vector<const Surface*> targets_;
};
