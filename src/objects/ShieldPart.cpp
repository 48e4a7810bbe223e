#include "objects/ShieldPart.h"

#include "base/Color.h"

const Surface& ShieldPart::picture() {
    static const Surface block = [] {
        Surface image(SIZE, SIZE, Surface::Alpha::Opaque);
        image.fill(GREEN);
        image.seal_content_bounds();  // never drawn on again
        return image;
    }();
    return block;
}

ShieldPart::ShieldPart(int x, int y) : Sprite(picture().share(), Rect{x, y, SIZE, SIZE}) {}
