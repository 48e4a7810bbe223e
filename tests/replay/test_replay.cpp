#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>
#include <utility>
#include <vector>

#include "GameChecker.h"
#include "Replay.h"

namespace {

// A game of a few thousand frames: the cannon sweeps the width of the window firing
// all the way, so shots, hits, debris and alien fire all come into it.
ReplayScript sweeping_game() {
    ReplayScript script = ReplayScript::parse(R"(
        30                   # the title screen
        1 Space              # a new game
    )");
    for (int sweep = 0; sweep < 12; ++sweep) {
        const HeldKeys way = sweep % 2 == 0 ? HeldKeys{true, false} : HeldKeys{false, true};
        for (int step = 0; step < 12; ++step) {
            script.then(5, FrameInput{{}, way});
            script.then(1, FrameInput{{InputEvent::press(Key::Space)}, way});
        }
    }
    return script.then(200);
}

// Runs the replay with every frame checked; any fault fails the test where it happened.
ReplayResult checked_replay(std::uint64_t seed, const ReplayScript& script, int compose_every) {
    const ReplayOptions options =
        checked_every_frame([](std::int64_t index, const std::string& fault) {
            ADD_FAILURE() << "frame " << index << ": " << fault;
        });
    return run_replay(seed, script, compose_every, options);
}

TEST(Replay, SameSeedAndScriptGiveTheSameGameTwice) {
    const ReplayScript script = sweeping_game();
    const ReplayResult first = checked_replay(77, script, 1);
    const ReplayResult second = checked_replay(77, script, 1);
    EXPECT_EQ(first, second) << "first:  " << first << "\nsecond: " << second;
    // The script really played: it fired, hit and was fired at.
    EXPECT_GT(first.counters.total_shots, 50);
    EXPECT_GT(first.counters.total_hits, 10);
    EXPECT_GT(first.counters.score, 0);
    EXPECT_LT(first.aliens, 55u);
}

TEST(Replay, ADifferentSeedPlaysADifferentGame) {
    const ReplayScript script = sweeping_game();
    const ReplayResult one = checked_replay(77, script, 1);
    const ReplayResult other = checked_replay(78, script, 1);
    EXPECT_NE(one.frame_hash, other.frame_hash) << one << "\n" << other;
    EXPECT_NE(one, other);
}

TEST(Replay, ComposingLessOftenPlaysTheSameGameAndShowsTheSameLastPicture) {
    // The shake's offsets, the one random draw made for the picture, come from the
    // update: the script shakes the screen, so composing every frame and every 50th
    // or 7th would part ways if drawing drew numbers of its own. The last picture's
    // colours are compared, not the frame hash, which also takes in the screen's
    // unused fourth byte of each pixel, left as the frames painted before left it.
    const ReplayScript script = sweeping_game();
    const auto run = [&](int every, int& shaken_frames) {
        std::vector<Color> last_picture;
        ReplayOptions options;
        options.after_frame = [&](const Game& game, std::int64_t index) {
            shaken_frames += game.state().shake_amount > 0 ? 1 : 0;
            if (index + 1 == script.frame_count()) {
                for (int y = 0; y < SCREEN_HEIGHT; ++y) {
                    for (int x = 0; x < SCREEN_WIDTH; ++x) {
                        last_picture.push_back(game.surface().pixel(x, y));
                    }
                }
            }
        };
        const ReplayResult result = run_replay(77, script, every, options);
        return std::pair{golden_text(result), last_picture};
    };
    int shaken_frames = 0;
    const auto every_frame = run(1, shaken_frames);
    ASSERT_GT(shaken_frames, 20);
    ASSERT_EQ(every_frame.second.size(), std::size_t{SCREEN_WIDTH} * SCREEN_HEIGHT);
    for (const int every : {50, 7}) {
        int ignored = 0;
        const auto seldom = run(every, ignored);
        EXPECT_EQ(seldom.first, every_frame.first) << "every " << every << "th frame composed";
        EXPECT_TRUE(seldom.second == every_frame.second)
            << "every " << every << "th frame composed";
    }
}

TEST(Replay, TheTitleScreenAloneIsTheSameForTheSameSeed) {
    const ReplayScript script = ReplayScript::parse("120\n");
    EXPECT_EQ(run_replay(3, script), run_replay(3, script));
    EXPECT_NE(run_replay(3, script).frame_hash, run_replay(4, script).frame_hash);
}

TEST(Replay, AFinishedGameGoesBackToTheTitleOnRAndQuitsOnQ) {
    // Standing still in the middle with no shield: the aliens' fire or their
    // arrival ends the game long before this script does.
    ReplayScript script = ReplayScript::parse("1 Space\n20000\n1 R\n");
    ReplayResult back = checked_replay(11, script, 500);
    EXPECT_EQ(back.state, STATE_START);
    EXPECT_TRUE(back.running);
    EXPECT_EQ(back.counters.total_shots, 0);

    script.press(Key::Q).then(5);
    ReplayResult quit = checked_replay(11, script, 500);
    EXPECT_EQ(quit.state, STATE_START);
    EXPECT_FALSE(quit.running);
}

TEST(Replay, QAndQuitInPlayLeaveTheGameRunningItsFrames) {
    // Q does nothing in play; a close request stops the loop, but a driven game
    // still advances, and its counters go on as before.
    const ReplayScript script = ReplayScript::parse(R"(
        1 Space
        50 Q hold:right
        1 Quit
        50 Space hold:left
    )");
    const ReplayResult result = checked_replay(21, script, 25);
    EXPECT_EQ(result.state, STATE_PLAYING);
    EXPECT_FALSE(result.running);
    EXPECT_GE(result.counters.total_shots, 3);
}

struct ScriptCase {
    const char* text;
    std::size_t frames;
    std::size_t events_in_first;
    bool left;
    bool right;
};

TEST(ReplayScript, ReadsFramesEventsAndHeldKeys) {
    const ScriptCase cases[] = {
        {"", 0, 0, false, false},
        {"# only a comment\n\n", 0, 0, false, false},
        {"3", 3, 0, false, false},
        {"2 Space Space R", 2, 3, false, false},
        {"  4 hold:left   # steer\n1 Quit", 5, 0, true, false},
        {"1 hold:right hold:left Left Right Other Q", 1, 4, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::vector<FrameInput> frames = ReplayScript::parse(c.text).frames();
        ASSERT_EQ(frames.size(), c.frames);
        if (c.frames > 0) {
            const FrameInput& first = frames.front();
            EXPECT_EQ(first.events.size(), c.events_in_first);
            EXPECT_EQ(first.held.left, c.left);
            EXPECT_EQ(first.held.right, c.right);
        }
    }
    const auto quit = ReplayScript::parse("1 Q Quit").frames().front().events;
    ASSERT_EQ(quit.size(), 2u);
    EXPECT_TRUE(quit[0].is_press(Key::Q));
    EXPECT_EQ(quit[1].type, InputEvent::Type::Quit);
}

TEST(ReplayScript, ReadsTheSettingsBeforeTheFrames) {
    const ReplayScript plain = ReplayScript::parse("2 Space");
    EXPECT_EQ(plain.seed, 1u);
    EXPECT_EQ(plain.compose_every, 1);
    const ReplayScript set = ReplayScript::parse(
        "# a soak failure\nseed 18446744073709551615\n"
        "compose-every 50\n3 hold:left\n");
    EXPECT_EQ(set.seed, 18446744073709551615u);
    EXPECT_EQ(set.compose_every, 50);
    EXPECT_EQ(set.frame_count(), 3);
}

TEST(ReplayScript, WhatItWritesReadsBackTheSame) {
    // Every word, runs that merge and runs that must not, and a run long past an int.
    ReplayScript script;
    script.seed = 987654321;
    script.compose_every = 7;
    script.then(3)
        .then(2)
        .hold({true, false}, 4)
        .hold({false, true}, 1)
        .hold({true, true}, 2)
        .then(1, FrameInput{{InputEvent::press(Key::Space), InputEvent::press(Key::R),
                             InputEvent::press(Key::Q), InputEvent::press(Key::Left),
                             InputEvent::press(Key::Right), InputEvent::press(Key::Other),
                             InputEvent::quit()},
                            {true, false}})
        .press(Key::Space, 2)
        .then(5'000'000'000);
    ASSERT_EQ(script.runs().size(), 7u) << "equal neighbours share one run";
    EXPECT_EQ(script.runs().front().count, 5);
    const ReplayScript read = ReplayScript::parse(script.text());
    EXPECT_EQ(read, script) << script.text();
    EXPECT_EQ(read.text(), script.text());
    EXPECT_EQ(read.frame_count(), 5'000'000'015);
}

TEST(ReplayScript, RejectsWhatItCannotRead) {
    for (const char* text : {"Space", "0 Space", "-2", "3x", "2 space", "1 hold:up", "seed",
                             "seed -1", "seed 1 2", "compose-every 0", "1\nseed 4"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(ReplayScript::parse(text), std::invalid_argument);
    }
}

}  // namespace

namespace {

TEST(ReplayReproducer, AnInvasionKeepsTheRecordScore) {
    // One alien shot down, then the cannon shelters under the leftmost bunker
    // until the formation comes down to its line: a game lost by invasion, with
    // all three lives and 10 points. A game that ends by invasion still keeps the
    // player's record, so the best score becomes 10.
    const ReplayScript script = ReplayScript::parse(R"(
        1 Space
        1 Space              # the one shot, straight up from the middle
        40
        47 hold:left         # x 93: the whole cannon under the bunker at 80
        9000
    )");
    const ReplayResult result = run_replay(1, script);
    ASSERT_EQ(result.state, STATE_GAMEOVER) << result;
    EXPECT_EQ(result.counters.lives, 3) << result;
    EXPECT_EQ(result.counters.score, 10) << result;
    EXPECT_EQ(result.counters.high_score, 10) << result;
}

}  // namespace
