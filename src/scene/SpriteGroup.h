#pragma once
// An ordered set of sprites kept in the order they joined. Walks that may kill
// members go over the membership as it was when the walk started.

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <memory>
#include <type_traits>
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
    template <std::derived_from<T> U>
    void add(std::shared_ptr<U> sprite) {
        if (!sprite || belongs(*sprite, *this)) {
            return;
        }
        join(*sprite, *this);
        if (may_move<U>()) {
            movers_.push_back(sprite.get());
        }
        members_.push_back(std::move(sprite));
    }

    bool contains(const Sprite& sprite) const { return belongs(sprite, *this); }
    std::size_t size() const { return members_.size(); }
    bool empty() const { return members_.empty(); }

    // A copy of the membership, for walks during which members may be killed.
    std::vector<std::shared_ptr<T>> sprites() const { return members_; }
    // The live membership, for walks that kill nothing (drawing, overlap searches).
    const std::vector<std::shared_ptr<T>>& members() const { return members_; }

    // Runs every member's update in join order, over the membership as the walk
    // starts: a member killed during the walk is still updated in its turn, one that
    // joins during it waits for the next walk. The walk reads plain pointers, taken
    // once; the group keeps hold of every member that leaves during the walk until
    // the walk is over, so each pointer stays good without a count of its own. The
    // members whose update is the base's, which does nothing, are passed over.
    void update() {
        if (walking_) {
            // A walk within a walk (no game makes one) has the outer walk's lists in
            // use, so goes over a copy of its own.
            for (const auto& sprite : sprites()) {
                sprite->update();
            }
            return;
        }
        walk_ = movers_;
        Walking walking(*this);
        for (T* sprite : walk_) {
            sprite->update();
        }
    }

    // Lets go of every member, as a fresh empty group would.
    void clear() {
        std::vector<std::shared_ptr<T>> members;
        members.swap(members_);
        movers_.clear();
        for (const auto& sprite : members) {
            leave(*sprite, *this);
        }
        if (walking_) {
            left_.insert(left_.end(), members.begin(), members.end());
        }
    }

private:
    // Marks a walk under way and, when it ends, lets go of the members that left.
    class Walking {
    public:
        explicit Walking(SpriteGroup& group) : group_(group) { group_.walking_ = true; }
        ~Walking() {
            group_.walking_ = false;
            group_.left_.clear();
        }
        Walking(const Walking&) = delete;
        Walking& operator=(const Walking&) = delete;

    private:
        SpriteGroup& group_;
    };

    void forget(const Sprite& sprite) override {
        const auto member = std::find_if(members_.begin(), members_.end(),
                                         [&](const auto& m) { return m.get() == &sprite; });
        if (member == members_.end()) {
            return;
        }
        std::erase(movers_, member->get());
        if (walking_) {
            left_.push_back(std::move(*member));
        }
        members_.erase(member);
    }

    // Whether a sprite joined as a U may do anything in its update. Not when U is a
    // final kind that keeps Sprite's own update: the sprite is then a U, and its
    // update the base's, empty one. Any other kind, or a sprite joined through a
    // pointer to a base, is taken to move.
    template <class U>
    static constexpr bool may_move() {
        return !(std::is_final_v<U> && std::is_same_v<decltype(&U::update), void (Sprite::*)()>);
    }

    std::vector<std::shared_ptr<T>> members_;
    std::vector<T*> movers_;  // the members that may move, in join order
    bool walking_ = false;
    std::vector<T*> walk_;                  // the movers as the walk started
    std::vector<std::shared_ptr<T>> left_;  // members gone since then, held until it ends
};
