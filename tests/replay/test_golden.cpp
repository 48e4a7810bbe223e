#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "Replay.h"

// Golden replays: scripts played once on the game as it was meant to be and kept
// with what came out, the game at every change of state and at the end. The rules,
// the order of every random draw (which hangs on the order the game's parts are
// made in) and the sounds' samples all feed the record, so any change to what a
// player would see or hear shows here as a difference. After a change that is
// meant to alter the game, record afresh with
//     kryndal_replay tests/replay/golden/NAME.replay --result > tests/replay/golden/NAME.result

namespace {

std::string read_file(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        ADD_FAILURE() << "cannot read " << path;
        return {};
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class GoldenReplay : public testing::TestWithParam<const char*> {};

TEST_P(GoldenReplay, PlaysExactlyAsRecorded) {
    const std::string base = std::string(KRYNDAL_GOLDEN_DIR) + "/" + GetParam();
    const ReplayScript script = ReplayScript::parse(read_file(base + ".replay"));
    ASSERT_GT(script.frame_count(), 0);
    EXPECT_EQ(golden_record(script, {}), read_file(base + ".result"))
        << "the game no longer plays " << GetParam() << ".replay as recorded";
}

// The fuzzer makes game after game on parts made once: a game made on parts that
// earlier games played on plays exactly as one with parts of its own.
TEST_P(GoldenReplay, PlaysExactlyAsRecordedOnPartsOtherGamesUsed) {
    const std::string base = std::string(KRYNDAL_GOLDEN_DIR) + "/" + GetParam();
    const ReplayScript script = ReplayScript::parse(read_file(base + ".replay"));
    const std::string recorded = read_file(base + ".result");
    GameParts parts;
    ReplayOptions on_shared_parts;
    on_shared_parts.parts = &parts;
    for (int round = 1; round <= 2; ++round) {
        EXPECT_EQ(golden_record(script, on_shared_parts), recorded)
            << GetParam() << ".replay, game " << round << " on the same parts";
    }
}

INSTANTIATE_TEST_SUITE_P(Recorded, GoldenReplay,
                         testing::Values("all_lives_lost", "invasion", "three_waves"));

}  // namespace
