#include "objects/ShieldPart.h"

#include "base/Color.h"

namespace {

Surface block_image() {
    Surface image(ShieldPart::SIZE, ShieldPart::SIZE, Surface::Alpha::Opaque);
    image.fill(GREEN);
    return image;
}

}  // namespace

ShieldPart::ShieldPart(int x, int y) : Sprite(block_image(), Rect{x, y, SIZE, SIZE}) {}
