/*
 * Checks how dates are stored as text on a save-data backend that has no date type of its own.
 * Dates are set through the extension functions on an in-memory backend, the raw text is compared,
 * and the value is read back through the matching getter. The local offset is shared by the whole
 * process, so it is set by the test that needs it and reset after each test.
 */
#include "savedata/backend/SaveDataBackendExtensions.h"

#include "tests/savedata/SaveDataTestSupport.h"

#include <gtest/gtest.h>

namespace Extensions = BraskEngine::SaveDataBackendExtensions;
using engine::DateTime;
using engine::DateTimeKind;
using savedata_testing::MemoryBackend;

namespace {

class SaveDataBackendExtensionsTests : public ::testing::Test {
protected:
    // Puts the offset back to zero, so that a test run later doesn't inherit the two hours set
    // below.
    ~SaveDataBackendExtensionsTests() override { DateTime::SetLocalOffset(engine::TimeSpan()); }

    MemoryBackend _backend;
};

}  // namespace

TEST_F(SaveDataBackendExtensionsTests, DateTimesKeepTheirKindToTheWholeSecond) {
    // Fixes the "+02:00" in the local case, which would otherwise depend on the current offset.
    DateTime::SetLocalOffset(engine::TimeSpan::FromHours(2));
    struct Case {
        DateTime value;
        const char* text;
    };
    // The kind shows in the ending: Z for UTC, an offset for local, nothing for unspecified.
    const Case cases[] = {
        {DateTime(2024, 6, 15, 13, 5, 9, 750, DateTimeKind::Utc), "2024-06-15T13:05:09.0000000Z"},
        {DateTime(2024, 6, 15, 13, 5, 9, DateTimeKind::Local), "2024-06-15T13:05:09.0000000+02:00"},
        {DateTime(2024, 6, 15, 13, 5, 9), "2024-06-15T13:05:09.0000000"},
        {DateTime::MinValue(), "0001-01-01T00:00:00.0000000"},
        {DateTime::MaxValue(), "9999-12-31T23:59:59.0000000"},
    };
    for (const Case& c : cases) {
        Extensions::SetDateTime(_backend, "when", c.value);
        EXPECT_EQ(_backend.Text("when"), c.text);
        const DateTime read = Extensions::GetDateTime(_backend, "when", DateTime(2000, 1, 1));
        // The expected value is cut down to the second and not rounded: 9.750 seconds become 9,
        // and the largest date stays at 23:59:59.
        EXPECT_EQ(read.Ticks(), c.value.Ticks() - c.value.Ticks() % engine::TimeSpan::TICKS_PER_SECOND) << c.text;
        EXPECT_EQ(read.Kind(), c.value.Kind()) << c.text;
    }
}

// An empty text, a null, an int and a missing key all count as no date, without an exception.
TEST_F(SaveDataBackendExtensionsTests, TextsThatAreNoDateGiveTheDefault) {
    const DateTime fallback(2000, 1, 1);
    _backend.SetString("empty", "");
    _backend.SetString("words", "not a date");
    _backend.SetString("null", std::nullopt);
    _backend.SetInt("int", 5);
    for (const char* key : {"empty", "words", "null", "int", "missing"}) {
        EXPECT_EQ(Extensions::GetDateTime(_backend, key, fallback), fallback) << key;
    }
}

TEST_F(SaveDataBackendExtensionsTests, TheGeneralFormReadsAsUnspecifiedAndSetDateKeepsTheDate) {
    _backend.SetString("general", "06/15/2024 13:05:09");
    EXPECT_EQ(Extensions::GetDateTime(_backend, "general", DateTime()), DateTime(2024, 6, 15, 13, 5, 9));
    Extensions::SetDate(_backend, "day", DateTime(2024, 6, 15, 13, 5, 9, DateTimeKind::Utc));
    // The time is set to midnight, but the UTC kind is kept, hence the Z. The comparison below
    // still holds against an unspecified date, since equality ignores the kind.
    EXPECT_EQ(_backend.Text("day"), "2024-06-15T00:00:00.0000000Z");
    EXPECT_EQ(Extensions::GetDateTime(_backend, "day", DateTime()), DateTime(2024, 6, 15));
}
