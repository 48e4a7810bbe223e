#pragma once
// An ordered set of sprites kept in the order they joined. Walks that may kill
// members go over a copy of the membership taken when the walk starts.

#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

#include "scene/Sprite.h"

template <class T = Sprite>
class SpriteGroup final : public SpriteContainer {
public:
    SpriteGroup() = default;
    SpriteGroup(const SpriteGroup&) = delete;
    SpriteGroup& operator=(const SpriteGroup&) = delete;
    ~SpriteGroup() override { clear(); }

    // Joins the sprite at the end; a sprite already in the group stays where it is.
    void add(std::shared_ptr<T> sprite) {
        if (!sprite || belongs(*sprite, *this)) {
            return;
        }
        join(*sprite, *this);
        members_.push_back(std::move(sprite));
    }

    bool contains(const Sprite& sprite) const { return belongs(sprite, *this); }
    std::size_t size() const { return members_.size(); }
    bool empty() const { return members_.empty(); }

    // A copy of the membership, for walks during which members may be killed.
    std::vector<std::shared_ptr<T>> sprites() const { return members_; }
    // The live membership, for walks that kill nothing (drawing, overlap searches).
    const std::vector<std::shared_ptr<T>>& members() const { return members_; }

    // Runs every member's update in join order, over a copy of the membership.
    void update() {
        for (const auto& sprite : sprites()) {
            sprite->update();
        }
    }

    // Lets go of every member, as a fresh empty group would.
    void clear() {
        std::vector<std::shared_ptr<T>> members;
        members.swap(members_);
        for (const auto& sprite : members) {
            leave(*sprite, *this);
        }
    }

private:
    void forget(const Sprite& sprite) override {
        std::erase_if(members_, [&](const auto& member) { return member.get() == &sprite; });
    }

    std::vector<std::shared_ptr<T>> members_;
};
