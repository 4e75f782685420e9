/*
 * Checks a fixed-size ring of characters that stores log texts with their level and gives them
 * back oldest first. Logging drops whole entries from the old end until the new one fits, and
 * refuses a text that could not fit even in an empty ring. The entries can be visited with one
 * callback per level, joined into a string, or sent on to the engine's log. Most tests use the
 * 32-character ring, so that the sums can be done by hand.
 */
#include "diagnostics/logging/LogBuffer.h"

#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using EBufferSize = LogBuffer::EBufferSize;

// Tags each text with its level while keeping the order of the visit, so one comparison covers
// level, text and order.
std::vector<std::string> Entries(const LogBuffer& buffer) {
    std::vector<std::string> entries;
    buffer.ForEachEntry([&entries](const std::string& text) { entries.push_back("M:" + text); },
                        [&entries](const std::string& text) { entries.push_back("W:" + text); },
                        [&entries](const std::string& text) { entries.push_back("E:" + text); });
    return entries;
}

// The enum's value is the exponent, so TEST gives 32 and _512M gives 1 << 29. The cast makes a
// value without a member, which logs an error and falls back to 1.
TEST(LogBufferTests, TheRingHoldsTwoToThePowerOfItsSizeCharacters) {
    EXPECT_EQ(LogBuffer::GetBufferSizeInChars(EBufferSize::ZERO), 1);
    EXPECT_EQ(LogBuffer::GetBufferSizeInChars(EBufferSize::TEST), 32);
    EXPECT_EQ(LogBuffer::GetBufferSizeInChars(EBufferSize::_1K), 1024);
    EXPECT_EQ(LogBuffer::GetBufferSizeInChars(EBufferSize::_512M), 1 << 29);
    engine::LogCapture log;
    EXPECT_EQ(LogBuffer::GetBufferSizeInChars(static_cast<EBufferSize>(40)), 1) << "no member: the smallest ring";
    EXPECT_EQ(log.CountOfType(engine::LogType::Error), 1U);
}

// An entry takes 3 characters besides its text, and the ring needs 1 more for the closing mark: 28
// + 3 + 1 = 32 just fits and 29 needs 33. The length is checked before anything is dropped, so a
// refused text costs no older entry.
TEST(LogBufferTests, ATestRingTakesTwentyEightCharactersAndRefusesTwentyNine) {
    LogBuffer buffer(EBufferSize::TEST);
    engine::LogCapture log;
    buffer.Log(std::string(28, 'a'));
    EXPECT_EQ(Entries(buffer), (std::vector<std::string>{"M:" + std::string(28, 'a')}));
    EXPECT_EQ(log.CountOfType(engine::LogType::Error), 0U);

    buffer.Log(std::string(29, 'b'));
    EXPECT_EQ(log.Count(engine::LogType::Error, "[LogBuffer] message too long"), 1U);
    EXPECT_EQ(Entries(buffer), (std::vector<std::string>{"M:" + std::string(28, 'a')})) << "the ring is unchanged";
}

// The third entry would need 33 + 1 characters, so the first is dropped and 22 + 1 remain in use.
// The 20 characters then need 23 more: with one old entry kept that is 11 + 23 + 1 = 35, still
// above 32, so both go. In the string, warnings and errors get a level prefix and plain messages
// none.
TEST(LogBufferTests, AFullRingDropsWholeEntriesFromTheOldestEnd) {
    LogBuffer buffer(EBufferSize::TEST);  // 32 characters: entries take 3 + length, plus the closing mark
    buffer.Log("one-----");               // 11
    buffer.LogWarning("two-----");        // 22
    buffer.LogError("three---");          // 33: the oldest goes
    EXPECT_EQ(Entries(buffer), (std::vector<std::string>{"W:two-----", "E:three---"}));
    EXPECT_EQ(buffer.ToString(), "WARN: two-----\nERROR: three---\n");
    buffer.Log(std::string(20, 'x'));  // needs 24: both older entries go
    EXPECT_EQ(Entries(buffer), (std::vector<std::string>{"M:" + std::string(20, 'x')}));
}

// The second entry takes 12 + 3 = 15 characters, from 19 to 33, and so continues at the start of
// the ring. The first position stays inside the ring, but the next position is counted onward from
// it and may exceed the ring's length; it has to be wrapped before it is used as an index.
TEST(LogBufferTests, AnEntryThatCrossesTheEndOfTheRingReadsBackWhole) {
    LogBuffer buffer(EBufferSize::TEST);
    buffer.Log("0123456789012345");  // positions 0 .. 18
    buffer.Log("abcdefghijkl");      // starts at 19, its text wraps past 31
    const std::vector<std::string> entries = Entries(buffer);
    ASSERT_FALSE(entries.empty());
    EXPECT_EQ(entries.back(), "M:abcdefghijkl");
    EXPECT_GE(buffer._pFirstEntryPos(), 0);
    EXPECT_LT(buffer._pFirstEntryPos(), buffer._pBufferLength());
    EXPECT_GE(buffer._pNextEntryPos(), buffer._pFirstEntryPos());
    EXPECT_LT(buffer._pNextEntryPos(), buffer._pFirstEntryPos() + buffer._pBufferLength());
}

// Many entries of varied lengths: the ring keeps a run of whole, most recent entries, and its positions
// stay in their ranges.
TEST(LogBufferTests, ALongRunOfEntriesKeepsTheMostRecentOnesWhole) {
    // The longest text has 3 digits and 16 dots, needing 19 + 3 + 1 = 23 of 32 characters, so no
    // entry is refused and the newest is there after each call. What is held must equal the tail
    // of what was written; the size check before it keeps the iterator arithmetic in range.
    LogBuffer buffer(EBufferSize::TEST);
    std::vector<std::string> written;
    for (int i = 0; i < 200; ++i) {
        std::string text = std::to_string(i) + std::string(static_cast<size_t>(i % 17), '.');
        buffer.Log(text);
        written.push_back("M:" + text);
        const std::vector<std::string> entries = Entries(buffer);
        ASSERT_FALSE(entries.empty());
        ASSERT_LE(entries.size(), written.size());
        EXPECT_TRUE(std::equal(entries.begin(), entries.end(), written.end() - static_cast<long>(entries.size())))
            << "after entry " << i;
        ASSERT_LT(buffer._pFirstEntryPos(), buffer._pBufferLength());
        ASSERT_LT(buffer._pNextEntryPos() - buffer._pFirstEntryPos(), buffer._pBufferLength());
    }
}

TEST(LogBufferTests, AnEmptyRingPrintsNothingAndAClearedOneIsEmpty) {
    LogBuffer buffer(EBufferSize::_1K);
    EXPECT_EQ(buffer.ToString(), "");
    buffer.Log("a");
    buffer.Clear();
    EXPECT_EQ(buffer.ToString(), "");
    EXPECT_TRUE(Entries(buffer).empty());
}

// Each of these characters is a surrogate pair in UTF-16 and four bytes in UTF-8. The limit of 28
// thus admits 14 of them, although the string holds 56 bytes; one more letter makes 29 units.
TEST(LogBufferTests, TextsAreCountedInUtf16Units) {
    LogBuffer buffer(EBufferSize::TEST);
    // 14 characters outside the basic plane are 28 units: exactly what the ring takes.
    std::string wide;
    for (int i = 0; i < 14; ++i) wide += "\U0001F0A1";
    buffer.Log(wide);
    EXPECT_EQ(Entries(buffer), (std::vector<std::string>{"M:" + wide}));
    engine::LogCapture log;
    buffer.Log(wide + "x");
    EXPECT_EQ(log.Count(engine::LogType::Error, "[LogBuffer] message too long"), 1U);
}

// An empty callback skips only its own level, and the visit goes on to the entries after it.
TEST(LogBufferTests, ANullCallbackSkipsItsEntries) {
    LogBuffer buffer(EBufferSize::_1K);
    buffer.Log("m");
    buffer.LogWarning("w");
    buffer.LogError("e");
    std::vector<std::string> seen;
    buffer.ForEachEntry({}, [&seen](const std::string& text) { seen.push_back(text); }, {});
    EXPECT_EQ(seen, (std::vector<std::string>{"w"}));
}

// The stamp is the engine's time when the text is logged, and it is stored as part of the text, so
// it follows the level prefix in the string.
TEST(LogBufferTests, TimeStampsPrefixEveryText) {
    engine::Engine engine;
    engine.Step(0.25);
    LogBuffer buffer(EBufferSize::_1K, true);
    buffer.Log("hello");
    buffer.LogError("bad");
    EXPECT_EQ(buffer.ToString(), "@0.25: hello\nERROR: @0.25: bad\n");

    // The dump puts its own prefix before the stamp and leaves out the word ERROR, since the level
    // is carried by the log type. Passing false keeps the entries.
    engine::LogCapture log;
    buffer.DumpToHalvoLog("[Dump] ", false);
    EXPECT_EQ(log.Count(engine::LogType::Log, "[Dump] @0.25: hello"), 1U);
    EXPECT_EQ(log.Count(engine::LogType::Error, "[Dump] @0.25: bad"), 1U);
    EXPECT_EQ(buffer.ToString(), "@0.25: hello\nERROR: @0.25: bad\n") << "kept without clearing";
}

// Called without arguments, the dump adds no prefix and empties the ring afterwards.
TEST(LogBufferTests, ADumpSendsEachEntryAtItsLevelAndClears) {
    LogBuffer buffer(EBufferSize::_1K);
    buffer.Log("m");
    buffer.LogWarning("w");
    buffer.LogError("e");
    engine::LogCapture log;
    buffer.DumpToHalvoLog();
    const std::vector<engine::LogMessage> messages = log.Messages();
    ASSERT_EQ(messages.size(), 3U);
    EXPECT_EQ(messages[0].type, engine::LogType::Log);
    EXPECT_EQ(messages[1].type, engine::LogType::Warning);
    EXPECT_EQ(messages[2].type, engine::LogType::Error);
    EXPECT_EQ(messages[2].message, "e");
    EXPECT_EQ(buffer.ToString(), "");
}

// Even an empty text needs 3 + 0 + 1 = 4 characters, so it is refused here.
TEST(LogBufferTests, ARingOfOneCharacterHoldsNothing) {
    LogBuffer buffer(EBufferSize::ZERO);
    engine::LogCapture log;
    buffer.Log("");
    EXPECT_EQ(log.Count(engine::LogType::Error, "[LogBuffer] message too long"), 1U);
    EXPECT_EQ(buffer.ToString(), "");
}

}  // namespace
