#include "scene/Sprite.h"

#include <algorithm>

void SpriteContainer::join(Sprite& sprite, SpriteContainer& container) {
    ++container.membership_changes_;
    sprite.containers_.push_back(&container);
}

void SpriteContainer::leave(Sprite& sprite, SpriteContainer& container) {
    ++container.membership_changes_;
    std::erase(sprite.containers_, &container);
}

bool SpriteContainer::belongs(const Sprite& sprite, const SpriteContainer& container) {
    return std::find(sprite.containers_.begin(), sprite.containers_.end(), &container) !=
           sprite.containers_.end();
}

void Sprite::kill() {
    // The containers may hold the last reference to this sprite; keep the list local
    // so that nothing here is touched after the final forget.
    std::vector<SpriteContainer*> containers;
    containers.swap(containers_);
    for (SpriteContainer* container : containers) {
        ++container->membership_changes_;
        container->forget(*this);
    }
}
