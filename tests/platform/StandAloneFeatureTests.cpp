/*
 * Runs the leaderboard, stats and achievement requests without a phone and compares each answer,
 * turned into a short text, with the fixed one expected. The fixture supplies a log and a booted
 * engine; the engine is passed along with each task so that the answer can be awaited on the main
 * thread. Calls that return no task can be checked through the log alone.
 */
#include "platform/achievements/Achievements.h"
#include "platform/leaderboards/Leaderboards.h"
#include "platform/sdk/KavenorSdk.h"
#include "platform/sdk/SdkProvider.h"
#include "platform/stats/Stats.h"

#include "engine/core/Log.h"
#include "tests/platform/FeatureAnswers.h"
#include "tests/support/BootedEngine.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace Kavenor;
using platform_testing::AnsweredOnMainThread;
using platform_testing::Describe;

// Off the device the leaderboards, stats and achievements are fixed-result objects: every request logs
// its operation and answers on the task pool.
class StandAloneFeatureTests : public ::testing::Test {
protected:
    // Declared before the engine, so it captures the boot and, as members are destroyed in reverse
    // order, outlives the engine.
    engine::LogCapture _log;
    testing_support::BootedEngine _engine;
};

TEST_F(StandAloneFeatureTests, EveryLeaderboardRequestAnswersEntryNotFoundAndStatsAndAchievementsOkWithNothing) {
    // The expected texts hold only off Android, so the test stops here if the provider says
    // otherwise.
    ASSERT_FALSE(SdkProvider::IsAndroid());
    engine::Engine& engine = *_engine;
    struct Row {
        const char* operation;
        // Wrapped in a function so that building the table sends nothing; each request goes out in
        // the loop, right before its log line is counted.
        std::function<std::string()> ask;
        std::string expected;
    };
    const std::vector<Row> rows{
        {"GetTopEntries", [&] { return Describe(AnsweredOnMainThread(engine, Leaderboards::GetTopEntries("w", 3))); },
         "ErrorEntryNotFound no page"},
        {"GetMoreEntries",
         [&] {
             return Describe(
                 AnsweredOnMainThread(engine, Leaderboards::GetMoreEntries("w", 3, "c", FetchDirection::Before)));
         },
         "ErrorEntryNotFound no page"},
        {"GetEntriesAroundCurrentPlayer",
         [&] { return Describe(AnsweredOnMainThread(engine, Leaderboards::GetEntriesAroundCurrentPlayer("w", 3))); },
         "ErrorEntryNotFound no page"},
        {"GetCurrentPlayerEntry",
         [&] { return Describe(AnsweredOnMainThread(engine, Leaderboards::GetCurrentPlayerEntry("w"))); },
         "ErrorEntryNotFound no entry"},
        {"GetLeaderboardInfo",
         [&] { return Describe(AnsweredOnMainThread(engine, Leaderboards::GetLeaderboardInfo("w"))); },
         "ErrorEntryNotFound no info"},
        {"SubmitStatNow",
         [&] { return Describe(AnsweredOnMainThread(engine, Stats::SubmitStatNow(Stats::StatItem("hands", 2)))); },
         "Ok submitted none, aggregate none"},
        {"GetAggregatedStat", [&] { return Describe(AnsweredOnMainThread(engine, Stats::GetAggregatedStat("hands"))); },
         "Ok aggregate none"},
        {"UnlockAchievement",
         [&] { return Describe(AnsweredOnMainThread(engine, Achievements::UnlockAchievement("royal"))); }, "Ok none"},
        {"GetAchievements", [&] { return Describe(AnsweredOnMainThread(engine, Achievements::GetAchievements())); },
         "Ok []"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(row.ask(), row.expected) << row.operation;
        EXPECT_EQ(_log.Count(row.operation), 1U) << row.operation;
    }
    Stats::SubmitStat(Stats::StatItem("hands", 2));
    Achievements::ShowAchievementsPanel();
    // SubmitStatNow was logged earlier and yet the count is 1, so Count does not match a mere part
    // of a message.
    EXPECT_EQ(_log.Count("SubmitStat"), 1U);
    EXPECT_EQ(_log.Count("ShowAchievementsPanel"), 1U);
}

TEST_F(StandAloneFeatureTests, TheStatsObjectOfTheSdkHasOnlyTheStaticOperations) {
    // Fetching the stats object must not initialize the SDK as a side effect, which the next check
    // confirms.
    const Stats stats = KavenorSdk::GetKavenorStats();
    (void)stats;
    EXPECT_FALSE(KavenorSdk::IsInitialized()) << "handing it out touches nothing";
    const Stats::StatItem item("hands", 7);
    EXPECT_EQ(item.name(), "hands");
    EXPECT_EQ(item.value(), 7);
}

}  // namespace
