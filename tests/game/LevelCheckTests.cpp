#include "tools/levelcheck/HandPotential.h"
#include "tools/levelcheck/LevelCheck.h"
#include "tools/levelcheck/LevelPlayer.h"
#include "tools/levelcheck/LevelTable.h"

#include "tests/support/ShippedGame.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <string>
#include <vector>

// The level-playing check: its simple player's judgement of a slot, and every level and timed-event kind
// of the shipped data played to its end without a log error.

namespace {

using GameDefines::eHandType;
using GameDefines::eSuit;
using GameDefines::eValue;
using level_check::CardFace;

struct PotentialCase {
    const char* what;
    std::vector<CardFace> better;
    std::vector<CardFace> worse;
};

TEST(LevelCheckPlayer, ASlotIsJudgedByItsHandThenByItsDraws) {
    const CardFace aceS{eValue::ACE, eSuit::SPADES};
    const CardFace aceH{eValue::ACE, eSuit::HEARTS};
    const CardFace twoS{eValue::TWO, eSuit::SPADES};
    const CardFace threeS{eValue::THREE, eSuit::SPADES};
    const CardFace fourD{eValue::FOUR, eSuit::DIAMONDS};
    const CardFace nineS{eValue::NINE, eSuit::SPADES};
    const CardFace kingD{eValue::KING, eSuit::DIAMONDS};
    const CardFace blocker{eValue::BLOCKER, eSuit::DIAMONDS};
    const std::vector<PotentialCase> cases = {
        {"a pair beats a flush draw", {aceS, aceH}, {aceS, nineS, twoS}},
        {"a flush draw beats nothing", {aceS, nineS}, {aceS, kingD}},
        {"the ace also runs low", {aceS, twoS, threeS, fourD}, {aceS, nineS, fourD, kingD}},
        {"a straight and flush draw beats a straight draw", {twoS, threeS}, {twoS, fourD}},
        {"a blocker adds nothing", {aceS, aceH}, {aceS, blocker}},
    };
    for (const PotentialCase& c : cases) {
        EXPECT_GT(level_check::HandPotential(c.better), level_check::HandPotential(c.worse)) << c.what;
    }
    EXPECT_EQ(level_check::HandTypeOf(std::vector<CardFace>{aceS, aceH, blocker}), eHandType::PAIR);
    EXPECT_EQ(level_check::HandTypeOf(std::vector<CardFace>{twoS, threeS, fourD, {eValue::FIVE, eSuit::CLUBS}, aceH}),
              eHandType::STRAIGHT);
    EXPECT_EQ(level_check::HandTypeOf(std::vector<CardFace>{blocker}), eHandType::NO_HAND);
}

TEST(LevelCheckPlayer, WaitsAreWholeFramesOfAtLeastTheirTime) {
    struct Case {
        double seconds;
        double frame;
        int frames;
    };
    const Case cases[] = {
        {0.25, 1.0 / 120, 30}, {0.25, 1.0 / 30, 8}, {2, 1.0 / 30, 60}, {0.05, 1.0 / 30, 2}, {0, 1.0 / 30, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(level_check::FramesFor(c.seconds, c.frame), c.frames) << c.seconds << " s at " << c.frame << " s";
    }
}

// A run of levels, or the timed-event kinds (`first` < 0), in one booted game.
struct Shard {
    int first;
    int last;
};

class LevelCheckRounds : public testing::TestWithParam<Shard> {};

// What the check has found and what is still open, by round: each is reported, the rest of the round is
// still held to the rules. A finding that no longer shows fails the test, so that its entry goes.
struct KnownFinding {
    const char* round;
    bool ends;         // the round reaches its end
    bool logsAnError;  // the round raises a log error
    const char* reason;
};
// None is open at present.
constexpr std::array<KnownFinding, 0> KNOWN_FINDINGS{};

const KnownFinding* FindingOf(const std::string& round) {
    for (const KnownFinding& finding : KNOWN_FINDINGS) {
        if (round == finding.round) return &finding;
    }
    return nullptr;
}

std::string ShardName(const Shard& shard) {
    return shard.first < 0 ? std::string("Events") : "From" + std::to_string(shard.first);
}

// Every round reaches its end within its limit plus the grace time, and raises no log error. The shard's
// table is kept in the test's working folder (the build folder) as "level-check-<shard>.txt".
TEST_P(LevelCheckRounds, EveryRoundEndsWithoutALogError) {
    const testing_support::TempFolder data;
    level_check::LevelCheck check(testing_support::ShippedAssetsFolder(), data.Path());
    ASSERT_TRUE(check.IsReady());
    const Shard shard = GetParam();
    std::vector<level_check::RoundPlan> rounds;
    if (shard.first < 0) {
        for (int kind = 0; kind < level_check::LevelCheck::EventKindCount(); ++kind)
            rounds.push_back({true, kind, false});
        ASSERT_FALSE(rounds.empty());
    } else {
        const int last = std::min(shard.last, level_check::LevelCheck::LevelCount() - 1);
        for (int level = shard.first; level <= last; ++level) rounds.push_back({false, level, false});
    }
    std::ofstream table("level-check-" + ShardName(shard) + ".txt");
    table << level_check::TableHeader() << '\n';
    for (const level_check::RoundPlan& plan : rounds) {
        const level_check::RoundResult result = check.Play(plan);
        table << level_check::TableLine(result) << '\n';
        SCOPED_TRACE(level_check::TableLine(result));
        if (const KnownFinding* finding = FindingOf(result.name)) {
            EXPECT_EQ(result.ended, finding->ends) << "known: " << finding->reason;
            EXPECT_EQ(!result.errors.empty(), finding->logsAnError) << "known: " << finding->reason;
            continue;
        }
        EXPECT_TRUE(result.ended) << "within " << result.secondsAllowed << " s of game time";
        for (const std::string& error : result.errors) ADD_FAILURE() << error;
    }
}

// Shards of ten levels run side by side; the last shard takes every level the data adds beyond them.
INSTANTIATE_TEST_SUITE_P(Levels, LevelCheckRounds,
                         testing::Values(Shard{0, 9}, Shard{10, 19}, Shard{20, 29}, Shard{30, 39}, Shard{40, 49},
                                         Shard{50, 59}, Shard{60, 69}, Shard{70, 79}, Shard{80, 1000}, Shard{-1, -1}),
                         [](const testing::TestParamInfo<Shard>& shard) { return ShardName(shard.param); });

}  // namespace
