/*
 * Watches nest, each restoring its predecessor, so they must end in reverse order.
 */
#include "gfx/DrawingWatch.h"

DrawingWatch* DrawingWatch::active_ = nullptr;

DrawingWatch::DrawingWatch() : outer_(active_) {
    active_ = this;
}

DrawingWatch::~DrawingWatch() {
    active_ = outer_;
}
