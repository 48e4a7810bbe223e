#pragma once
// The base of every game object: an image, a rect, a per-frame update and
// membership of the sprite sets that hold it.

#include <cstdint>
#include <memory>
#include <vector>

#include "base/Rect.h"
#include "gfx/Picture.h"

class Sprite;

// Anything that holds sprites and must let go of one when it is killed.
class SpriteContainer {
public:
    virtual ~SpriteContainer() = default;

    // How many times a sprite has joined or left the container. Equal counts read at
    // two moments mean the membership was not touched in between, on either side:
    // neither the container's list nor any sprite's record of belonging to it.
    std::uint64_t membership_changes() const { return membership_changes_; }

protected:
    friend class Sprite;
    // Drops the sprite without telling it; Sprite::kill has already done that.
    virtual void forget(const Sprite& sprite) = 0;

    static void join(Sprite& sprite, SpriteContainer& container);
    static void leave(Sprite& sprite, SpriteContainer& container);
    static bool belongs(const Sprite& sprite, const SpriteContainer& container);

private:
    std::uint64_t membership_changes_ = 0;
};

class Sprite {
public:
    Sprite() = default;
    Sprite(Picture image, Rect rect) : image(std::move(image)), rect(rect) {}
    virtual ~Sprite() = default;
    Sprite(const Sprite&) = delete;
    Sprite& operator=(const Sprite&) = delete;

    // Nothing, for kinds that stand still; a set's walk passes over the members of
    // final kinds that keep it (see SpriteGroup::update), so it must stay empty.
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
