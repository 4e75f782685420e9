/*
 * Checks a log history that keeps its lines in a pool of fixed size and tells subscribers when a
 * line comes or goes. OnLog applies the pause and the filter, takes a line from the pool or
 * recycles the oldest, and then announces it; Reset gives the lines back. OnLog has the form of a
 * log listener, so it can be called directly or attached to the engine's log.
 */
#include "diagnostics/logging/LogData.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Reads the full messages in iteration order, from the oldest line to the newest.
std::vector<std::string> Held(const LogData& data) {
    std::vector<std::string> messages;
    for (const LogData::ILine& line : data) messages.push_back(line._pFullMessage());
    return messages;
}

// With three lines in the pool, the fourth message reuses the line of the first. The removal is
// raised while that line still holds "1", so a subscriber can read what is going away before the
// line is filled with "4".
TEST(LogDataTests, AFullPoolRecyclesTheOldestLineAndSaysSoBeforeTheNewOne) {
    LogData data(3, 80);
    std::vector<std::string> events;
    data._pOnLineAdded().Subscribe(
        [&events](const LogData::ILine& line) { events.push_back("+" + line._pFullMessage()); });
    data._pOnLineRemoved().Subscribe(
        [&events](const LogData::ILine& line) { events.push_back("-" + line._pFullMessage()); });
    for (const char* message : {"1", "2", "3", "4"}) data.OnLog(message, "", engine::LogType::Log);
    EXPECT_EQ(events, (std::vector<std::string>{"+1", "+2", "+3", "-1", "+4"}));
    EXPECT_EQ(Held(data), (std::vector<std::string>{"2", "3", "4"}));
    ASSERT_NE(data._pLastLine(), nullptr);
    EXPECT_EQ(data._pLastLine()->_pFullMessage(), "4");
}

// The second constructor argument limits only the part message: 8 characters are cut to 5, and a
// shorter text stays as it is. The stack trace is kept whole.
TEST(LogDataTests, ALineKeepsItsStackTraceTypeAndPartMessage) {
    LogData data(2, 5);
    data.OnLog("abcdefgh", "at A\nat B", engine::LogType::Warning);
    data.OnLog("abc", "", engine::LogType::Error);
    std::vector<std::string> parts;
    for (const LogData::ILine& line : data) parts.push_back(line._pPartMessage());
    EXPECT_EQ(parts, (std::vector<std::string>{"abcde", "abc"}));
    const LogData::ILine& first = *data.begin();
    EXPECT_EQ(first._pStackTrace(), "at A\nat B");
    EXPECT_EQ(first._pLogType(), engine::LogType::Warning);
}

// The three units kept here are five bytes in UTF-8, so a cut by bytes would give a different
// text.
TEST(LogDataTests, APartMessageCountsUtf16Units) {
    LogData data(1, 3);
    data.OnLog("\u00E9t\u00E9s", "", engine::LogType::Log);
    EXPECT_EQ(data._pLastLine()->_pPartMessage(), "\u00E9t\u00E9");
}

// The filter returns true for a line to keep. Ignored lines are not held back for later: ending
// the pause does not bring "paused" in.
TEST(LogDataTests, APausedOrFilteredLogIgnoresTheLineAndRaisesNothing) {
    LogData data(3, 10);
    int added = 0;
    data._pOnLineAdded().Subscribe([&added](const LogData::ILine&) { ++added; });
    data._pIsLoggingPaused(true);
    data.OnLog("paused", "", engine::LogType::Log);
    data._pIsLoggingPaused(false);
    data._pLineFilter(
        [](const std::string& message, const std::string&, engine::LogType) { return message != "drop"; });
    data.OnLog("drop", "", engine::LogType::Log);
    data.OnLog("keep", "", engine::LogType::Log);
    EXPECT_EQ(added, 1);
    EXPECT_EQ(Held(data), (std::vector<std::string>{"keep"}));
}

// The subscription comes after the lines are added, and the removals arrive in the order in which
// the lines were logged. Afterwards there is no last line, so _pLastLine gives null until
// something is logged again.
TEST(LogDataTests, AResetRemovesEveryLineOldestFirst) {
    LogData data(3, 10);
    for (const char* message : {"a", "b", "c"}) data.OnLog(message, "", engine::LogType::Log);
    std::vector<std::string> removed;
    data._pOnLineRemoved().Subscribe(
        [&removed](const LogData::ILine& line) { removed.push_back(line._pFullMessage()); });
    data.Reset();
    EXPECT_EQ(removed, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_TRUE(Held(data).empty());
    EXPECT_EQ(data._pLastLine(), nullptr);
    data.OnLog("d", "", engine::LogType::Log);
    EXPECT_EQ(Held(data), (std::vector<std::string>{"d"})) << "the lines went back to the pool";
}

// With no line to take and none to recycle, OnLog raises neither event, and _pLastLine stays null.
TEST(LogDataTests, APoolOfNoLinesDropsEverythingSilently) {
    LogData data(0, 10);
    int events = 0;
    data._pOnLineAdded().Subscribe([&events](const LogData::ILine&) { ++events; });
    data._pOnLineRemoved().Subscribe([&events](const LogData::ILine&) { ++events; });
    data.OnLog("x", "", engine::LogType::Log);
    EXPECT_EQ(events, 0);
    EXPECT_EQ(data._pLastLine(), nullptr);
}

// Removal is given the same object and method pair as the registration. The listener points at
// data, so it has to be removed before data goes out of scope.
TEST(LogDataTests, ItCanListenToTheEnginesLog) {
    LogData data(4, 10);
    engine::Log::AddListener({&data, &LogData::OnLog});
    engine::Log::Warning("captured");
    engine::Log::RemoveListener({&data, &LogData::OnLog});
    engine::Log::Info("not captured");
    EXPECT_EQ(Held(data), (std::vector<std::string>{"captured"}));
    EXPECT_EQ(data._pLastLine()->_pLogType(), engine::LogType::Warning);
}

}  // namespace
