/*
 * Checks how typed preferences are laid out in the device store: bools as integers, and wide
 * integers, doubles, dates and decimals as culture-neutral text. Tests often write through the
 * typed helpers and read the raw store, or the reverse, which pins the stored form as well as the
 * round trip. Changing that form would make values already saved unreadable or different. An entry
 * of the wrong kind, or text that does not parse, comes back as the caller's default.
 */
#include "utilities/prefs/PlayerPrefsUtils.h"

#include "engine/runtime/DeviceStore.h"
#include "engine/runtime/Engine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

using BraskEngine::PlayerPrefsUtils;
using engine::DateTime;
using engine::DeviceStore;

namespace {

class PlayerPrefsUtilsTests : public ::testing::Test {
protected:
    // Not used by name, but alive for the whole test body. The fixture is built anew for each
    // test, so each has its own engine.
    engine::Engine _engine;
};

}  // namespace

TEST_F(PlayerPrefsUtilsTests, BoolsAreIntegersAndAnyNonZeroIntegerIsTrue) {
    PlayerPrefsUtils::SetBool("on", true);
    PlayerPrefsUtils::SetBool("off", false);
    DeviceStore::SetInt("seven", 7);
    DeviceStore::SetString("text", "1");
    EXPECT_EQ(DeviceStore::GetInt("on"), 1);
    // The default of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(DeviceStore::GetInt("off", -1), 0);
    // The first three defaults are the opposite of the expected answer, so a read that fell back
    // to them would fail.
    EXPECT_TRUE(PlayerPrefsUtils::GetBool("on", false));
    EXPECT_FALSE(PlayerPrefsUtils::GetBool("off", true));
    EXPECT_TRUE(PlayerPrefsUtils::GetBool("seven", false));
    EXPECT_TRUE(PlayerPrefsUtils::GetBool("missing", true));
    EXPECT_FALSE(PlayerPrefsUtils::GetBool("text", false));  // not an integer: the default
}

TEST_F(PlayerPrefsUtilsTests, WideNumbersRoundTripAsInvariantText) {
    PlayerPrefsUtils::SetLong("long", std::numeric_limits<int64_t>::min());
    PlayerPrefsUtils::SetULong("ulong", std::numeric_limits<uint64_t>::max());
    PlayerPrefsUtils::SetDouble("double", 0.1);
    EXPECT_EQ(DeviceStore::GetString("long"), "-9223372036854775808");
    EXPECT_EQ(DeviceStore::GetString("ulong"), "18446744073709551615");
    // The shortest text that reads back exactly, not 0.10000000000000001.
    EXPECT_EQ(DeviceStore::GetString("double"), "0.1");
    EXPECT_EQ(PlayerPrefsUtils::GetLong("long", 0), std::numeric_limits<int64_t>::min());
    EXPECT_EQ(PlayerPrefsUtils::GetULong("ulong", 0), std::numeric_limits<uint64_t>::max());
    EXPECT_EQ(PlayerPrefsUtils::GetDouble("double", 0), 0.1);
}

TEST_F(PlayerPrefsUtilsTests, TextThatDoesNotParseReadsAsTheDefault) {
    DeviceStore::SetString("bad", "12x");
    DeviceStore::SetString("empty", "");
    DeviceStore::SetInt("int", 12);
    // Covers trailing characters, no text, an integer entry and no entry. The text 12x is not cut
    // down to 12, and the integer 12 is not converted, though its digits would parse.
    for (const char* key : {"bad", "empty", "int", "missing"}) {
        EXPECT_EQ(PlayerPrefsUtils::GetLong(key, 5), 5) << key;
        EXPECT_EQ(PlayerPrefsUtils::GetULong(key, 6), 6u) << key;
        EXPECT_EQ(PlayerPrefsUtils::GetDouble(key, 7.5), 7.5) << key;
        EXPECT_EQ(PlayerPrefsUtils::GetDateTime(key, DateTime(2000, 1, 1)), DateTime(2000, 1, 1)) << key;
    }
}

TEST_F(PlayerPrefsUtilsTests, DateTimesAreStoredToTheSecondAndDatesAsTheShortDate) {
    // The 750 milliseconds are there to be lost: the stored text ends at the seconds.
    const DateTime when(2024, 6, 15, 13, 5, 9, 750, engine::DateTimeKind::Utc);
    PlayerPrefsUtils::SetDateTime("when", when);
    PlayerPrefsUtils::SetDate("day", when);
    EXPECT_EQ(DeviceStore::GetString("when"), "06/15/2024 13:05:09");
    EXPECT_EQ(DeviceStore::GetString("day"), "06/15/2024");
    EXPECT_EQ(PlayerPrefsUtils::GetDateTime("when", DateTime()), DateTime(2024, 6, 15, 13, 5, 9));
    // The date-time reader also accepts a date without a time and takes it as the start of that
    // day.
    EXPECT_EQ(PlayerPrefsUtils::GetDateTime("day", DateTime()), DateTime(2024, 6, 15));
}

TEST_F(PlayerPrefsUtilsTests, TheGenericSetterWritesTheValuesTextAndEveryDoubleReadsBackAsItself) {
    // The explicit types select the 64-bit forms; a plain -12 would be an int.
    PlayerPrefsUtils::SetValueAsString("long", int64_t{-12});
    PlayerPrefsUtils::SetValueAsString("ulong", uint64_t{12});
    PlayerPrefsUtils::SetValueAsString("when", DateTime(2024, 6, 15, 13, 5, 9));
    EXPECT_EQ(DeviceStore::GetString("long"), "-12");
    EXPECT_EQ(DeviceStore::GetString("ulong"), "12");
    EXPECT_EQ(DeviceStore::GetString("when"), "06/15/2024 13:05:09");
    for (const double value : {-0.0, 0.0, 1.0 / 3.0, std::numeric_limits<double>::denorm_min(),
                               std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::max()}) {
        PlayerPrefsUtils::SetDouble("double", value);
        // The default 7 is none of the values tried, so a failed parse cannot pass for a round
        // trip.
        const double read = PlayerPrefsUtils::GetDouble("double", 7);
        EXPECT_EQ(read, value) << DeviceStore::GetString("double");
        // Needed for the zeros: -0.0 and 0.0 compare equal, so the check above would miss a lost
        // sign.
        EXPECT_EQ(std::signbit(read), std::signbit(value)) << DeviceStore::GetString("double");
    }
}

TEST_F(PlayerPrefsUtilsTests, DecimalsAreKeptAsTheirInvariantText) {
    using BraskEngine::DecimalNumber;
    const DecimalNumber fallback = *DecimalNumber::Parse("-1");
    // Reading normalises the text but keeps its trailing zeros: " +0012.50 " becomes 12.50, and
    // -0.00 loses its sign. The largest value accepted is 2^96 - 1; ten times that falls back to
    // the default. A point needs digits after it but not before it, so .5 reads as 0.5 while "1."
    // is refused.
    const struct {
        const char* stored;
        const char* read;  // nullptr: the default
    } cases[] = {
        {"12.50", "12.50"},
        {" +0012.50 ", "12.50"},
        {"-0.00", "0.00"},
        {"79228162514264337593543950335", "79228162514264337593543950335"},
        {"0.0000000000000000000000000001", "0.0000000000000000000000000001"},
        {"792281625142643375935439503350", nullptr},
        {"1e5", nullptr},
        {"1,5", nullptr},
        {"1.", nullptr},
        {".5", "0.5"},
        {"", nullptr},
        {"-", nullptr},
        {"abc", nullptr},
    };
    for (const auto& c : cases) {
        DeviceStore::SetString("price", c.stored);
        // Compared as text so that the trailing zeros count: 12.50 and 12.5 are the same amount
        // but not the same string.
        EXPECT_EQ(PlayerPrefsUtils::GetDecimal("price", fallback).Text(), c.read ? c.read : "-1") << c.stored;
    }
    EXPECT_EQ(PlayerPrefsUtils::GetDecimal("missing", fallback), fallback);
    PlayerPrefsUtils::SetDecimal("price", *DecimalNumber::Parse("-3.140"));
    EXPECT_EQ(DeviceStore::GetString("price"), "-3.140");
    EXPECT_EQ(PlayerPrefsUtils::GetDecimal("price", fallback).Text(), "-3.140");
}
