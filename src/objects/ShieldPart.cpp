/*
 * A function-local static runs its lambda once, so building a block draws nothing after the first
 * picture() call.
 */
#include "objects/ShieldPart.h"

#include "base/Color.h"

const Picture& ShieldPart::picture() {
    static const Picture block = [] {
        Surface image(SIZE, SIZE, Surface::Alpha::Opaque);
        image.fill(GREEN);
        return Picture::seal(std::move(image));  // never drawn on again
    }();
    return block;
}

ShieldPart::ShieldPart(int x, int y) : Sprite(picture(), Rect{x, y, SIZE, SIZE}) {}
