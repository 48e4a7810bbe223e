#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "scene/SpriteGroup.h"
#include "scene/SpriteSlot.h"

namespace {

struct Tagged : Sprite {
    explicit Tagged(int tag) : tag(tag) {}
    int tag;
};

std::vector<int> tags(const SpriteGroup<Tagged>& group) {
    std::vector<int> out;
    for (const auto& s : group.members()) {
        out.push_back(s->tag);
    }
    return out;
}

TEST(SpriteGroup, KeepsJoinOrderAndAddsAMemberOnce) {
    SpriteGroup<Tagged> group;
    auto a = std::make_shared<Tagged>(1);
    auto b = std::make_shared<Tagged>(2);
    group.add(a);
    group.add(b);
    group.add(a);
    EXPECT_EQ(tags(group), (std::vector<int>{1, 2}));
}

TEST(SpriteGroup, KillTakesTheSpriteOutOfEverySet) {
    SpriteGroup<> all;
    SpriteGroup<Tagged> some;
    SpriteSlot<Tagged> slot;
    auto s = std::make_shared<Tagged>(1);
    all.add(s);
    some.add(s);
    slot.add(s);
    s->kill();
    EXPECT_TRUE(all.empty());
    EXPECT_TRUE(some.empty());
    EXPECT_TRUE(slot.empty());
    EXPECT_FALSE(s->alive());
    EXPECT_EQ(s->tag, 1);  // still readable by whoever holds it
}

TEST(SpriteGroup, KillOfASpriteInNoSetDoesNothing) {
    Tagged loose(3);
    loose.kill();
    loose.kill();
    EXPECT_FALSE(loose.alive());
}

// A walk over a copy of the membership: killing members during it, the current one
// and later ones, neither skips nor repeats anyone.
struct Killer : Sprite {
    Killer(std::vector<int>& log, int tag) : log(log), tag(tag) {}
    void update() override {
        log.push_back(tag);
        kill();
        if (victim) {
            victim->kill();
        }
    }
    std::vector<int>& log;
    int tag;
    std::shared_ptr<Sprite> victim;
};

TEST(SpriteGroup, MembersMayBeKilledDuringAWalk) {
    std::vector<int> log;
    SpriteGroup<Killer> group;
    auto a = std::make_shared<Killer>(log, 1);
    auto b = std::make_shared<Killer>(log, 2);
    auto c = std::make_shared<Killer>(log, 3);
    a->victim = c;  // killed before its turn, still walked: the copy was taken first
    group.add(a);
    group.add(b);
    group.add(c);
    group.update();
    EXPECT_EQ(log, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(group.empty());
}

// Killed during a walk with the group holding the last reference: each is still
// updated in its turn, and gone only once the walk is over. Between the movers
// stand members of a kind that keeps the base's update; the movers alone are
// walked, in join order.
struct Counted final : Sprite {
    Counted(std::vector<int>& log, int tag) : log(log), tag(tag) {}
    ~Counted() override { log.push_back(-tag); }
    void update() override {
        log.push_back(tag);
        kill();
        if (auto target = victim.lock()) {
            target->kill();
        }
    }
    std::vector<int>& log;
    int tag;
    std::weak_ptr<Sprite> victim;
};
struct Standing final : Sprite {};

TEST(SpriteGroup, AWalkKeepsWhatItKillsUntilItEnds) {
    std::vector<int> log;
    SpriteGroup<> group;
    std::weak_ptr<Counted> first;
    {
        auto a = std::make_shared<Counted>(log, 1);
        auto b = std::make_shared<Counted>(log, 2);
        auto c = std::make_shared<Counted>(log, 3);
        a->victim = c;
        first = a;
        group.add(std::make_shared<Standing>());
        group.add(a);
        group.add(std::make_shared<Standing>());
        group.add(b);
        group.add(c);
    }
    group.update();
    ASSERT_EQ(log.size(), 6U);
    EXPECT_EQ(std::vector<int>(log.begin(), log.begin() + 3), (std::vector<int>{1, 2, 3}));
    const std::vector<int> gone{-1, -2, -3};
    EXPECT_TRUE(std::is_permutation(log.begin() + 3, log.end(), gone.begin()));
    EXPECT_TRUE(first.expired());
    EXPECT_EQ(group.size(), 2U);  // the standing ones
}

TEST(SpriteGroup, CountsEachChangeOfMembership) {
    SpriteGroup<> all;
    SpriteGroup<Tagged> some;
    SpriteSlot<Tagged> slot;
    auto s = std::make_shared<Tagged>(1);
    auto t = std::make_shared<Tagged>(2);
    const auto counts = [&] {
        return std::vector<std::uint64_t>{all.membership_changes(), some.membership_changes(),
                                          slot.membership_changes()};
    };
    const struct {
        const char* what;
        std::function<void()> act;
        std::vector<bool> changed;  // all, some, slot
    } steps[] = {
        {"a join", [&] { all.add(s); }, {true, false, false}},
        {"a second join of the same member", [&] { all.add(s); }, {false, false, false}},
        {"joins elsewhere", [&] { some.add(s), slot.add(t); }, {false, true, true}},
        {"a kill", [&] { s->kill(); }, {true, true, false}},
        {"a kill of a sprite in no set", [&] { s->kill(); }, {false, false, false}},
        {"a clear", [&] { all.add(t), slot.clear(); }, {true, false, true}},
        {"a clear of an empty set", [&] { some.clear(); }, {false, false, false}},
        {"a slot handed another sprite", [&] { slot.add(t), slot.add(s); }, {false, false, true}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        const auto before = counts();
        step.act();
        const auto after = counts();
        for (std::size_t i = 0; i < after.size(); ++i) {
            EXPECT_EQ(after[i] != before[i], step.changed[i]) << "container " << i;
        }
    }
}

TEST(SpriteGroup, ClearingLetsGoOfMembersInOtherSetsToo) {
    SpriteGroup<> all;
    auto s = std::make_shared<Tagged>(1);
    {
        SpriteGroup<Tagged> level;
        level.add(s);
        all.add(s);
    }  // the level's set is gone; the sprite must not point back at it
    s->kill();
    EXPECT_TRUE(all.empty());
}

TEST(SpriteSlot, HoldsOneAndEmptiesWhenItsSpriteIsKilled) {
    SpriteSlot<Tagged> slot;
    auto first = std::make_shared<Tagged>(1);
    auto second = std::make_shared<Tagged>(2);
    slot.add(first);
    slot.add(second);
    EXPECT_EQ(slot.sprite(), second);
    EXPECT_FALSE(first->alive());
    second->kill();
    EXPECT_TRUE(slot.empty());
}

}  // namespace
