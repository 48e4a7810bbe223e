#pragma once
// Holds at most one sprite (the mystery ship), and is empty again as soon as that
// sprite is killed.

#include <memory>

#include "scene/Sprite.h"

template <class T>
class SpriteSlot final : public SpriteContainer {
public:
    SpriteSlot() = default;
    SpriteSlot(const SpriteSlot&) = delete;
    SpriteSlot& operator=(const SpriteSlot&) = delete;
    ~SpriteSlot() override { clear(); }

    // Puts the sprite in the slot, letting go of any sprite that was there.
    void add(std::shared_ptr<T> sprite) {
        if (sprite == sprite_) {
            return;
        }
        clear();
        if (sprite) {
            join(*sprite, *this);
            sprite_ = std::move(sprite);
        }
    }

    const std::shared_ptr<T>& sprite() const { return sprite_; }
    bool empty() const { return sprite_ == nullptr; }
    bool contains(const Sprite& sprite) const { return sprite_.get() == &sprite; }

    void clear() {
        if (sprite_) {
            std::shared_ptr<T> held = std::move(sprite_);
            sprite_.reset();
            leave(*held, *this);
        }
    }

private:
    void forget(const Sprite& sprite) override {
        if (sprite_.get() == &sprite) {
            sprite_.reset();
        }
    }

    std::shared_ptr<T> sprite_;
};
