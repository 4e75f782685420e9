#pragma once

#include "platform/achievements/AchievementTypes.h"
#include "platform/leaderboards/LeaderboardTypes.h"
#include "platform/sdk/MainThreadAnswer.h"
#include "platform/stats/Stats.h"

#include "engine/runtime/Engine.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>

namespace platform_testing {

// One-line views of the feature records, for tables of expected answers:
//   "Ok [Bob #1/1 70, Ann #2/2 50] at:0..at:1 after"  (entries: position/rank score; "before"/"after" when
//   there is more on that side), "ErrorUnknownLeaderboard no page", "Ok Ann? #2/2 50" (a handle that is
//   none shows "?"), "Ok weekly 3", "ErrorNetwork submitted hands=5, no aggregate",
//   "Ok [first-flush unlocked, royal locked]".
std::string Describe(const Kavenor::LeaderboardEntriesResult& result);
std::string Describe(const Kavenor::LeaderboardEntryResult& result);
std::string Describe(const Kavenor::LeaderboardInfoResult& result);
std::string Describe(const Kavenor::Stats::SubmitStatResult& result);
std::string Describe(const Kavenor::Stats::AggregatedStatResult& result);
std::string Describe(const Kavenor::AchievementsResult& result);
std::string Describe(const Kavenor::UnlockAchievementResult& result);
template <class T>
std::string Describe(const std::optional<T>& result) {
    return result ? Describe(*result) : std::string("no answer");
}

// The task's record as the game receives it through ContinueOnMainThread, stepping `engine`'s frames until
// it came; none after `limit`. Fails the test when it ran on another thread than the caller's.
template <class T>
std::optional<T> AnsweredOnMainThread(engine::Engine& engine, const Kavenor::Task<T>& task,
                                      std::chrono::milliseconds limit = std::chrono::seconds(5)) {
    auto received = std::make_shared<std::optional<T>>();
    auto offMain = std::make_shared<std::atomic<bool>>(false);
    Kavenor::ContinueOnMainThread<T>(task, [received, offMain, main = std::this_thread::get_id()](const T& result) {
        if (std::this_thread::get_id() != main) *offMain = true;
        *received = result;
    });
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!*received && std::chrono::steady_clock::now() < end) {
        engine.Step();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    EXPECT_FALSE(*offMain) << "the answer ran off the main thread";
    return *received;
}

}  // namespace platform_testing
