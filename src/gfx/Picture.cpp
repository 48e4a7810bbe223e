/*
 * Seals an image while it can still be changed, then shares it as const.
 */
#include "gfx/Picture.h"

Picture Picture::seal(Surface image) {
    image.seal_content_bounds();
    return Picture(std::make_shared<const Surface>(std::move(image)));
}

const Surface& Picture::empty() {
    static const Surface nothing;
    return nothing;
}
