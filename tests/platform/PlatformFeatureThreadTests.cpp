/*
 * Puts the features' answer path under load from two threads. The main thread sends three requests
 * in each of 60 frames, while a second thread switches profiles and edits the boards on the same
 * emulated SDK. Every answer has to arrive once, with an Ok status and on the main thread.
 */
#include "platform/achievements/Achievements.h"
#include "platform/leaderboards/Leaderboards.h"
#include "platform/sdk/MainThreadAnswer.h"
#include "platform/stats/Stats.h"

#include "tests/platform/EmulatedPhone.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

using namespace Kavenor;
using platform_testing::EmulatedPhone;

// The game asks the platform's leaderboards, stats and achievements every frame while a thread of the
// player's switches profiles and changes the boards: the answers come on the Java thread and reach the
// game only on the main thread, each once.
TEST(PlatformFeatureThreadTests, FeatureAnswersFromTheJavaThreadReachTheGameOnlyOnTheMainThread) {
    testing_support::TempFolder folder;
    EmulatedPhone phone(folder.Path());
    // Start-up is finished before the second thread exists, so the profile switches meet a running
    // game and not one still logging in.
    ASSERT_TRUE(phone.StepUntil([&] { return phone.StartUpFinished(); }));
    Emulation::KvHalvoSdkStandIn& sdk = *phone.Sdk();
    sdk.Services().AddLeaderboardEntry("weekly", {"player-a", "Ann"}, 1);
    sdk.Services().DefineAchievement("royal");

    const std::thread::id main = std::this_thread::get_id();
    // Atomic because it counts callbacks that run on some other thread. The two plain counters
    // below rely on the callbacks staying on the main thread.
    std::atomic<int> offMain{0};
    int answers = 0;
    int notOk = 0;
    auto onAnswer = [&](bool ok) {
        if (std::this_thread::get_id() != main) ++offMain;
        ++answers;
        if (!ok) ++notOk;
    };

    std::atomic<bool> playerDone{false};
    // Even rounds log in B and odd rounds A. Twelve rounds with a pause of 3 ms keep this up for
    // at least 36 ms, and the thread ends on A.
    std::thread player([&sdk, &playerDone] {
        for (int round = 0; round < 12; ++round) {
            sdk.LogIn(round % 2 == 0 ? "B" : "A");
            sdk.Services().AddLeaderboardEntry("weekly", {"player-b", "Bob"}, round);
            sdk.Services().DefineAchievement("round-" + std::to_string(round));
            std::this_thread::sleep_for(std::chrono::milliseconds(3));
        }
        sdk.LogIn("A");
        playerDone = true;
    });

    constexpr int FRAMES_ASKING = 60;
    int asked = 0;
    // The condition also does the asking: each evaluation sends one request per feature until 180
    // are out. After that it only waits for the player thread and for the answer count to reach
    // 180.
    const bool settled = phone.StepUntil([&] {
        if (asked < FRAMES_ASKING * 3) {
            ContinueOnMainThread<LeaderboardEntriesResult>(
                Leaderboards::GetTopEntries("weekly", 5),
                [&](const LeaderboardEntriesResult& result) { onAnswer(result.status == LeaderboardStatus::Ok); });
            ContinueOnMainThread<Stats::SubmitStatResult>(
                Stats::SubmitStatNow(Stats::StatItem("hands", asked)),
                [&](const Stats::SubmitStatResult& result) { onAnswer(result.status == Stats::StatsStatus::Ok); });
            ContinueOnMainThread<AchievementsResult>(
                Achievements::GetAchievements(),
                [&](const AchievementsResult& result) { onAnswer(result.status == AchievementStatus::Ok); });
            asked += 3;
        }
        return playerDone && asked == FRAMES_ASKING * 3 && answers == asked;
    });
    // Joined before any expectation is checked and whatever the wait returned, because the thread
    // uses locals of this test by reference and destroying a joinable std::thread ends the
    // process.
    player.join();
    phone.Settle();

    EXPECT_TRUE(settled);
    EXPECT_EQ(answers, FRAMES_ASKING * 3) << "each answer once";
    EXPECT_EQ(notOk, 0);
    EXPECT_EQ(offMain.load(), 0);
}

}  // namespace
