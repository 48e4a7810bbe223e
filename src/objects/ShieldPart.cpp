#include "objects/ShieldPart.h"

#include "base/Color.h"
#include "objects/SpritePictures.h"

Picture ShieldPart::make_picture() {
    Surface image(SIZE, SIZE, Surface::Alpha::Opaque);
    image.fill(GREEN);
    return Picture::seal(std::move(image));  // never drawn on again
}

ShieldPart::ShieldPart(const SpritePictures& pictures, int x, int y)
    : Sprite(pictures.bunker_block(), Rect{x, y, SIZE, SIZE}) {}
