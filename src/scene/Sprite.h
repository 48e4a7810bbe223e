#pragma once
// The base of every game object: an image, a rect, a per-frame update and
// membership of the sprite sets that hold it.

#include <memory>
#include <vector>

#include "base/Rect.h"
#include "gfx/Picture.h"

class Sprite;

// Anything that holds sprites and must let go of one when it is killed.
class SpriteContainer {
public:
    virtual ~SpriteContainer() = default;

protected:
    friend class Sprite;
    // Drops the sprite without telling it; Sprite::kill has already done that.
    virtual void forget(const Sprite& sprite) = 0;

    static void join(Sprite& sprite, SpriteContainer& container);
    static void leave(Sprite& sprite, SpriteContainer& container);
    static bool belongs(const Sprite& sprite, const SpriteContainer& container);
};

class Sprite {
public:
    Sprite() = default;
    Sprite(Picture image, Rect rect) : image(std::move(image)), rect(rect) {}
    virtual ~Sprite() = default;
    Sprite(const Sprite&) = delete;
    Sprite& operator=(const Sprite&) = delete;

    virtual void update() {}

    // Takes the sprite out of every set it is in; a sprite in no set is left alone.
    // Whoever still holds the sprite may go on reading it.
    void kill();
    bool alive() const { return !containers_.empty(); }

    // Shared with every sprite of its kind, and read-only for that reason.
    Picture image;
    Rect rect;

private:
    friend class SpriteContainer;
    std::vector<SpriteContainer*> containers_;
};
