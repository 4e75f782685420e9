/*
 * Exercises DateTime's formatting, parsing, calendar arithmetic, Unix times and local-offset
 * conversions against fixed expected values. Most cases sit in tables: a loop runs the call under
 * test for a row and names the row on failure. Equality of two DateTime values compares ticks and
 * ignores the kind, so tests that care about the kind check it with a separate expectation. The
 * local offset is shared by the whole process, so tests that set it use a fixture that puts zero
 * back, and the other tests count on finding zero.
 */
#include "engine/time/DateTime.h"

#include "engine/core/Errors.h"

#include <gtest/gtest.h>

using engine::DateTime;
using engine::DateTimeKind;
using engine::DayOfWeek;
using engine::TimeSpan;

namespace {

constexpr DateTimeKind UTC = DateTimeKind::Utc;
constexpr DateTimeKind LOCAL = DateTimeKind::Local;

// Multiplies whole hours by the tick constant, so expected values stay exact and do not depend on
// the rounding that the floating-point factories apply. Negative hours give a negative span.
TimeSpan Hours(int hours) { return TimeSpan(hours * TimeSpan::TICKS_PER_HOUR); }

// The local offset is process-wide: every test that changes it goes through this fixture.
class DateTimeLocalOffsetTests : public ::testing::Test {
protected:
    // GoogleTest runs this even after a failed ASSERT has left the test early, so a test that
    // stops halfway cannot leak its offset. A leaked offset would break the table below, whose
    // local row expects "+00:00".
    void TearDown() override { DateTime::SetLocalOffset(TimeSpan::Zero()); }
};

}  // namespace

// Formats a row in four ways, then parses the four texts back, so printing and reading are held to
// the same spelling.
TEST(DateTimeTests, TextFormsOfATableOfDates) {
    struct Case {
        DateTime value;
        // The general and RFC 1123 texts stop at whole seconds and cut the fraction instead of
        // rounding it: MaxValue ends in .9999999 and still prints 23:59:59. The round-trip text
        // has seven fraction digits, the last one worth a single tick, and is the one text here
        // that loses nothing.
        const char* general;
        const char* shortDate;
        const char* roundTrip;
        const char* rfc1123;
    };
    // The rows cover both ends of the calendar, the leap days of 2000 and 2024, and 1 March 1900,
    // which would come out a day off if 1900 were counted as a leap year. The suffix of the
    // round-trip text shows the kind: nothing for unspecified, Z for UTC, an offset for local.
    const Case cases[] = {
        {DateTime::MinValue(), "01/01/0001 00:00:00", "01/01/0001", "0001-01-01T00:00:00.0000000",
         "Mon, 01 Jan 0001 00:00:00 GMT"},
        {DateTime::MaxValue(), "12/31/9999 23:59:59", "12/31/9999", "9999-12-31T23:59:59.9999999",
         "Fri, 31 Dec 9999 23:59:59 GMT"},
        {DateTime(2024, 2, 29, 13, 5, 9, UTC), "02/29/2024 13:05:09", "02/29/2024", "2024-02-29T13:05:09.0000000Z",
         "Thu, 29 Feb 2024 13:05:09 GMT"},
        {DateTime(2000, 2, 29, UTC).AddTicks(1), "02/29/2000 00:00:00", "02/29/2000", "2000-02-29T00:00:00.0000001Z",
         "Tue, 29 Feb 2000 00:00:00 GMT"},
        {DateTime(1900, 3, 1, 0, 0, 0, 1), "03/01/1900 00:00:00", "03/01/1900", "1900-03-01T00:00:00.0010000",
         "Thu, 01 Mar 1900 00:00:00 GMT"},
        {DateTime(1994, 11, 6, 8, 49, 37, UTC), "11/06/1994 08:49:37", "11/06/1994", "1994-11-06T08:49:37.0000000Z",
         "Sun, 06 Nov 1994 08:49:37 GMT"},
        {DateTime(1999, 12, 31, 23, 59, 59, 999, LOCAL), "12/31/1999 23:59:59", "12/31/1999",
         "1999-12-31T23:59:59.9990000+00:00", "Fri, 31 Dec 1999 23:59:59 GMT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.general);
        EXPECT_EQ(c.value.ToString(), c.general);
        EXPECT_EQ(c.value.ToShortDateString(), c.shortDate);
        EXPECT_EQ(c.value.ToRoundTripString(), c.roundTrip);
        EXPECT_EQ(c.value.ToRfc1123String(), c.rfc1123);

        // The expected result of parsing a text without a fraction. The remainder of the ticks by
        // one second is taken off; for the 1999 row that is 999 ms, or 9,990,000 ticks.
        const DateTime wholeSeconds = c.value.AddTicks(-(c.value.Ticks() % TimeSpan::TICKS_PER_SECOND));
        // An empty optional never equals a value, so a failed parse fails the expectation without
        // being dereferenced. ParseGeneral yields an unspecified kind, yet it matches the UTC and
        // local rows because equality ignores the kind.
        EXPECT_EQ(DateTime::ParseGeneral(c.general), wholeSeconds);
        EXPECT_EQ(DateTime::ParseGeneral(c.shortDate), c.value.Date());
        EXPECT_EQ(DateTime::ParseRfc1123(c.rfc1123), wholeSeconds);
        const std::optional<DateTime> roundTrip = DateTime::ParseRoundTrip(c.roundTrip);
        // Must be an ASSERT: the next lines dereference the optional.
        ASSERT_TRUE(roundTrip.has_value());
        EXPECT_EQ(roundTrip->Ticks(), c.value.Ticks());
        // Ticks and kind are checked apart, since == would accept a text whose suffix had been
        // read as the wrong kind.
        EXPECT_EQ(roundTrip->Kind(), c.value.Kind());
        // Parse has to recognise the form by itself and give what the dedicated parser gave for
        // the same text.
        EXPECT_EQ(DateTime::Parse(c.general), wholeSeconds);
        EXPECT_EQ(DateTime::Parse(c.roundTrip), c.value);
        EXPECT_EQ(DateTime::Parse(c.rfc1123), wholeSeconds);
    }
}

TEST(DateTimeTests, FieldsOfADate) {
    // The last day of a leap year, so the day of the year reaches its maximum of 366.
    const DateTime time(2024, 12, 31, 22, 58, 57, 456, UTC);
    EXPECT_EQ(time.Year(), 2024);
    EXPECT_EQ(time.Month(), 12);
    EXPECT_EQ(time.Day(), 31);
    EXPECT_EQ(time.Hour(), 22);
    EXPECT_EQ(time.Minute(), 58);
    EXPECT_EQ(time.Second(), 57);
    EXPECT_EQ(time.Millisecond(), 456);
    EXPECT_EQ(time.DayOfYear(), 366);
    EXPECT_EQ(time.DayOfWeek(), DayOfWeek::Tuesday);
    EXPECT_EQ(time.Kind(), UTC);
    EXPECT_EQ(time.Date(), DateTime(2024, 12, 31));
    // Date() keeps the kind of its source. The comparison one line up cannot show this, because
    // its right side is unspecified and still counts as equal.
    EXPECT_EQ(time.Date().Kind(), UTC);
    // The time of day is the distance in ticks from midnight of the same date.
    EXPECT_EQ(time.TimeOfDay(), TimeSpan(time.Ticks() - time.Date().Ticks()));
    EXPECT_EQ(time.TimeOfDay().Hours(), 22);
    EXPECT_EQ(DateTime::MinValue().DayOfWeek(), DayOfWeek::Monday);
    // In a common year 1 March is day 31 + 28 + 1 = 60; the leap day makes it 61 in 2024.
    EXPECT_EQ(DateTime(2023, 3, 1).DayOfYear(), 60);
    EXPECT_EQ(DateTime(2024, 3, 1).DayOfYear(), 61);
    // Century years need the rule of 400: 2000 divides by 400 and has 366 days, 1900 does not and
    // has 365.
    EXPECT_EQ(DateTime(2000, 12, 31).DayOfYear(), 366);
    EXPECT_EQ(DateTime(1900, 12, 31).DayOfYear(), 365);
}

// Covers the Gregorian leap rule with a year for each outcome: 2024 divides by 4, 1900 by 100 but
// not by 400, 2000 by 400, and 2023 by none of them.
TEST(DateTimeTests, LeapYearsAndMonthLengths) {
    EXPECT_TRUE(DateTime::IsLeapYear(2000));
    EXPECT_TRUE(DateTime::IsLeapYear(2024));
    EXPECT_FALSE(DateTime::IsLeapYear(1900));
    EXPECT_FALSE(DateTime::IsLeapYear(2023));
    EXPECT_EQ(DateTime::DaysInMonth(2024, 2), 29);
    EXPECT_EQ(DateTime::DaysInMonth(1900, 2), 28);
    EXPECT_EQ(DateTime::DaysInMonth(2023, 4), 30);
    EXPECT_EQ(DateTime::DaysInMonth(2023, 12), 31);
    // Bad arguments throw instead of returning a default. Months end at 12, and years run from 1
    // to 9999, so 0 and 10000 are the nearest refused values.
    EXPECT_THROW(DateTime::DaysInMonth(2023, 13), engine::ArgumentOutOfRangeError);
    EXPECT_THROW(DateTime::IsLeapYear(0), engine::ArgumentOutOfRangeError);
    EXPECT_THROW(DateTime::IsLeapYear(10000), engine::ArgumentOutOfRangeError);
}

// Out-of-range fields are refused, not carried over: 29 February 2023 does not become 1 March, and
// 24:00:00 does not become the next midnight.
TEST(DateTimeTests, ConstructorsRejectFieldsOutsideTheCalendar) {
    EXPECT_THROW(DateTime(2023, 2, 29), engine::ArgumentOutOfRangeError);
    EXPECT_THROW(DateTime(2024, 4, 31), engine::ArgumentOutOfRangeError);
    EXPECT_THROW(DateTime(0, 1, 1), engine::ArgumentOutOfRangeError);
    EXPECT_THROW(DateTime(10000, 1, 1), engine::ArgumentOutOfRangeError);
    EXPECT_THROW(DateTime(2024, 0, 1), engine::ArgumentOutOfRangeError);
    EXPECT_THROW(DateTime(2024, 1, 1, 24, 0, 0), engine::ArgumentOutOfRangeError);
    EXPECT_THROW(DateTime(2024, 1, 1, 0, 60, 0), engine::ArgumentOutOfRangeError);
    // Second 60 is refused as well, so a leap second cannot be represented.
    EXPECT_THROW(DateTime(2024, 1, 1, 0, 0, 60), engine::ArgumentOutOfRangeError);
    EXPECT_THROW(DateTime(2024, 1, 1, 0, 0, 0, 1000), engine::ArgumentOutOfRangeError);
    // The int64_t argument selects the constructor that takes ticks. Valid ticks run from 0 to
    // MAX_TICKS inclusive, and these two lines step one outside either end.
    EXPECT_THROW(DateTime(int64_t{-1}), engine::ArgumentOutOfRangeError);
    EXPECT_THROW(DateTime(DateTime::MAX_TICKS + 1), engine::ArgumentOutOfRangeError);
    // Pins the scale and the starting point: 738,944 days after 1 January of year 1, at
    // 864,000,000,000 ticks a day.
    EXPECT_EQ(DateTime(2024, 2, 29).Ticks(), 638'447'616'000'000'000);
}

// Moving by months keeps the day and the time of day where it can, and falls back to the last day
// of the target month where that month is shorter.
TEST(DateTimeTests, CalendarMonthsAndYearsClampTheDay) {
    struct Case {
        DateTime start;
        int months;
        DateTime expected;
    };
    // The first row clamps 31 January to 29 February and keeps 10:20:30. Going back 13 months from
    // January 2024 crosses two year boundaries and lands in December 2022. The last row spans the
    // whole calendar: 12 * 9999 - 1 = 119,987 months lead from the first month to the last.
    const Case cases[] = {
        {DateTime(2024, 1, 31, 10, 20, 30), 1, DateTime(2024, 2, 29, 10, 20, 30)},
        {DateTime(2023, 1, 31), 1, DateTime(2023, 2, 28)},
        {DateTime(2023, 3, 31), -1, DateTime(2023, 2, 28)},
        {DateTime(2024, 1, 15), -13, DateTime(2022, 12, 15)},
        {DateTime(2024, 12, 15), 1, DateTime(2025, 1, 15)},
        {DateTime(2024, 5, 31), 0, DateTime(2024, 5, 31)},
        {DateTime(1, 1, 1), 12 * 9999 - 1, DateTime(9999, 12, 1)},
    };
    for (const Case& c : cases) EXPECT_EQ(c.start.AddMonths(c.months), c.expected) << c.start.ToString();

    // AddYears clamps in the same way: 2025 has no 29 February, so the result is the 28th, while
    // 2028 and 2000 are leap years and keep the 29th.
    EXPECT_EQ(DateTime(2024, 2, 29).AddYears(1), DateTime(2025, 2, 28));
    EXPECT_EQ(DateTime(2024, 2, 29).AddYears(4), DateTime(2028, 2, 29));
    EXPECT_EQ(DateTime(2024, 2, 29).AddYears(-24), DateTime(2000, 2, 29));
    EXPECT_EQ(DateTime(2024, 1, 31, UTC).AddMonths(1).Kind(), UTC);
}

// A result outside the calendar throws; it neither wraps nor sticks to the nearest limit. The
// local-time conversions tested further down behave differently at the limits.
TEST(DateTimeTests, ArithmeticLeavingTheCalendarThrows) {
    EXPECT_THROW(DateTime::MaxValue().AddTicks(1), engine::ArgumentOutOfRangeError);
    EXPECT_THROW(DateTime::MinValue().AddTicks(-1), engine::ArgumentOutOfRangeError);
    EXPECT_THROW(DateTime::MinValue().AddDays(-1), engine::ArgumentOutOfRangeError);
    EXPECT_THROW(DateTime::MinValue() - TimeSpan(1), engine::ArgumentOutOfRangeError);
    // MinValue is tick 0, so this sum still fits in 64 bits but lies far beyond MAX_TICKS. A check
    // for integer overflow alone would let it through.
    EXPECT_THROW(DateTime::MinValue() + TimeSpan::MaxValue(), engine::ArgumentOutOfRangeError);
    EXPECT_THROW(DateTime::MaxValue() + TimeSpan::MinValue(), engine::ArgumentOutOfRangeError);
    // The month count alone decides here: one month after December 9999, or before January of year
    // 1, has no year to fall in.
    EXPECT_THROW(DateTime(9999, 12, 1).AddMonths(1), engine::ArgumentOutOfRangeError);
    EXPECT_THROW(DateTime(1, 1, 31).AddMonths(-1), engine::ArgumentOutOfRangeError);
    // These amounts exceed the length of the calendar, so they would fail from whatever start. The
    // 8000 years of the next but one line are refused only because 2024 + 8000 = 10024 is past
    // 9999.
    EXPECT_THROW(DateTime(2024, 1, 1).AddMonths(120'001), engine::ArgumentOutOfRangeError);
    EXPECT_THROW(DateTime(2024, 1, 1).AddYears(-10'001), engine::ArgumentOutOfRangeError);
    EXPECT_THROW(DateTime(2024, 1, 1).AddYears(8000), engine::ArgumentOutOfRangeError);
    // The limits themselves are valid results, so the range checks must include both ends.
    EXPECT_EQ(DateTime::MaxValue().AddTicks(0), DateTime::MaxValue());
    EXPECT_EQ(DateTime::MaxValue() - TimeSpan(DateTime::MAX_TICKS), DateTime::MinValue());
}

// The fractional adders round their argument to whole milliseconds before adding it. Finer steps
// need AddTicks.
TEST(DateTimeTests, FractionalAddsRoundToWholeMilliseconds) {
    const DateTime start(2024, 6, 15, 12, 0, 0, UTC);
    // A half goes away from zero, so 2.5 ms adds 3 ms, whereas 0.4 ms adds nothing.
    EXPECT_EQ(start.AddMilliseconds(2.5) - start, TimeSpan(3 * TimeSpan::TICKS_PER_MILLISECOND));
    EXPECT_EQ(start.AddMilliseconds(0.4), start);
    // The rounding is to milliseconds whatever the unit: 0.0004 s is 0.4 ms and vanishes.
    EXPECT_EQ(start.AddSeconds(0.0004), start);
    EXPECT_EQ(start.AddSeconds(-1.5) - start, TimeSpan::FromMilliseconds(-1500));
    EXPECT_EQ(start.AddMinutes(1.5), DateTime(2024, 6, 15, 12, 1, 30));
    // Noon minus twelve and a half hours crosses midnight and ends at 23:30 on the day before.
    EXPECT_EQ(start.AddHours(-12.5), DateTime(2024, 6, 14, 23, 30, 0));
    EXPECT_EQ(start.AddDays(1), DateTime(2024, 6, 16, 12, 0, 0));
    EXPECT_EQ(start.AddDays(-0.5), DateTime(2024, 6, 15));
    EXPECT_EQ(start.AddDays(1).Kind(), UTC);
    EXPECT_EQ(start.Date().AddDays(1), DateTime(2024, 6, 16));
}

// Two values with the same clock reading are equal even if one is UTC and the other local; no
// offset is applied. Convert to one kind first when comparing instants.
TEST(DateTimeTests, SubtractionAndComparisonsLookAtTheTicksOnly) {
    const DateTime utc(2024, 6, 15, 12, 0, 0, UTC);
    const DateTime local(2024, 6, 15, 12, 0, 0, LOCAL);
    const DateTime later(2024, 6, 16, 13, 30, 0);
    EXPECT_EQ(utc, local);
    EXPECT_LT(utc, later);
    EXPECT_GT(later, local);
    // Noon on the 15th minus 13:30 on the 16th is minus 25.5 hours. All components of a negative
    // span carry the sign: -1 day, -1 hour, -30 minutes.
    const TimeSpan back = utc - later;
    EXPECT_EQ(back.Days(), -1);
    EXPECT_EQ(back.Hours(), -1);
    EXPECT_EQ(back.Minutes(), -30);
    EXPECT_EQ(later - utc, -back);
    EXPECT_EQ(DateTime::MaxValue() - DateTime::MinValue(), TimeSpan(DateTime::MAX_TICKS));
    DateTime moving = utc;
    // The compound operators add 25 hours and take back 1, a net day, and leave the kind of the
    // left side in place.
    moving += Hours(25);
    moving -= Hours(1);
    EXPECT_EQ(moving, DateTime(2024, 6, 16, 12, 0, 0));
    EXPECT_EQ(moving.Kind(), UTC);
}

// Unix times count from 1970-01-01 UTC and may be negative. Values made from them have the UTC
// kind.
TEST(DateTimeTests, UnixTimes) {
    const DateTime epoch(1970, 1, 1, UTC);
    EXPECT_EQ(DateTime::FromUnixTimeSeconds(0), epoch);
    EXPECT_EQ(DateTime::FromUnixTimeSeconds(0).Kind(), UTC);
    EXPECT_EQ(DateTime::FromUnixTimeSeconds(784111777), DateTime(1994, 11, 6, 8, 49, 37));
    EXPECT_EQ(DateTime::FromUnixTimeMilliseconds(-1), DateTime(1969, 12, 31, 23, 59, 59, 999));
    // The 999 ms are dropped, not rounded up to the next second.
    EXPECT_EQ(DateTime(1994, 11, 6, 8, 49, 37, 999, UTC).ToUnixTimeSeconds(), 784111777);
    EXPECT_EQ(DateTime(1994, 11, 6, 8, 49, 37, 999, UTC).ToUnixTimeMilliseconds(), 784111777999);
    // Before the epoch the fraction is rounded down, not toward zero: 1 ms before it lies in
    // second -1. Plain integer division would give 0 and merge the seconds on both sides of the
    // epoch.
    EXPECT_EQ(DateTime(1969, 12, 31, 23, 59, 59, 999, UTC).ToUnixTimeSeconds(), -1);
    // One tick later is -0.9999 ms, which also rounds down to -1.
    EXPECT_EQ(DateTime(1969, 12, 31, 23, 59, 59, 999, UTC).AddTicks(1).ToUnixTimeMilliseconds(), -1);
    EXPECT_EQ(DateTime::FromUnixTimeSeconds(DateTime::MinValue().ToUnixTimeSeconds()), DateTime::MinValue());
    // The last second of the calendar is accepted and the next one throws. The lower end and the
    // millisecond form have equally sharp limits.
    EXPECT_EQ(DateTime::FromUnixTimeSeconds(253402300799), DateTime(9999, 12, 31, 23, 59, 59));
    EXPECT_THROW(DateTime::FromUnixTimeSeconds(253402300800), engine::ArgumentOutOfRangeError);
    EXPECT_THROW(DateTime::FromUnixTimeSeconds(-62135596801), engine::ArgumentOutOfRangeError);
    EXPECT_THROW(DateTime::FromUnixTimeMilliseconds(253402300800000), engine::ArgumentOutOfRangeError);
}

TEST_F(DateTimeLocalOffsetTests, ConversionsGoThroughTheLocalOffset) {
    // Zero is the starting offset, which also confirms that no earlier test left its own behind.
    EXPECT_EQ(DateTime::LocalOffset(), TimeSpan::Zero());
    DateTime::SetLocalOffset(Hours(2));
    const DateTime utc(2024, 6, 15, 12, 0, 0, UTC);
    // With an offset of +2 hours, 12:00 UTC reads 14:00 local, and going back subtracts the same 2
    // hours.
    const DateTime local = utc.ToLocalTime();
    EXPECT_EQ(local.Kind(), LOCAL);
    EXPECT_EQ(local, DateTime(2024, 6, 15, 14, 0, 0));
    EXPECT_EQ(local.ToUniversalTime(), utc);
    EXPECT_EQ(local.ToUniversalTime().Kind(), UTC);
    // Converting a value to the kind it already has changes nothing, so repeated conversion does
    // not add the offset twice.
    EXPECT_EQ(utc.ToUniversalTime().Ticks(), utc.Ticks());
    EXPECT_EQ(local.ToLocalTime().Ticks(), local.Ticks());

    // An unspecified value counts as the other kind of each conversion.
    const DateTime unspecified(2024, 6, 15, 12, 0, 0);
    // The same 12:00 is read as local here and becomes 10:00; on the next line it is read as UTC
    // and becomes 14:00.
    EXPECT_EQ(unspecified.ToUniversalTime(), DateTime(2024, 6, 15, 10, 0, 0));
    EXPECT_EQ(unspecified.ToLocalTime(), DateTime(2024, 6, 15, 14, 0, 0));

    // Shifting either limit by 2 hours would leave the calendar. Conversions stay at the limit
    // instead of throwing, unlike AddTicks and the operators.
    EXPECT_EQ(DateTime::MinValue().ToUniversalTime(), DateTime::MinValue());
    EXPECT_EQ(DateTime::MaxValue().ToLocalTime(), DateTime::MaxValue());
    // Both outputs describe an instant, so a local value is brought to UTC first: 14:00 local
    // prints as 12:00 GMT.
    EXPECT_EQ(local.ToUnixTimeSeconds(), utc.ToUnixTimeSeconds());
    EXPECT_EQ(local.ToRfc1123String(), "Sat, 15 Jun 2024 12:00:00 GMT");
}

TEST_F(DateTimeLocalOffsetTests, RoundTripFormOfLocalTimesCarriesTheOffset) {
    // Minus 330 minutes is 5 hours 30 minutes behind UTC, which checks the minutes and the sign of
    // the printed offset.
    DateTime::SetLocalOffset(-TimeSpan::FromMinutes(330));
    const DateTime local(2024, 6, 15, 12, 0, 0, LOCAL);
    EXPECT_EQ(local.ToRoundTripString(), "2024-06-15T12:00:00.0000000-05:30");
    const std::optional<DateTime> same = DateTime::ParseRoundTrip("2024-06-15T12:00:00.0000000-05:30");
    ASSERT_TRUE(same.has_value());
    EXPECT_EQ(same->Kind(), LOCAL);
    EXPECT_EQ(*same, local);

    // Another offset is the same instant, shown in this process's local time.
    const std::optional<DateTime> other = DateTime::ParseRoundTrip("2024-06-15T12:00:00.0000000+01:00");
    ASSERT_TRUE(other.has_value());
    EXPECT_EQ(other->Kind(), LOCAL);
    // 12:00 at +01:00 is 11:00 UTC, and 5:30 less is 05:30 local. The offset written in the text
    // is not kept.
    EXPECT_EQ(*other, DateTime(2024, 6, 15, 5, 30, 0));
}

// The offset is limited to 14 hours either way, and the round-trip text has room for hours and
// minutes only, so 30 seconds is refused.
TEST_F(DateTimeLocalOffsetTests, OffsetsMustBeWholeMinutesWithinFourteenHours) {
    EXPECT_THROW(DateTime::SetLocalOffset(Hours(15)), engine::ArgumentOutOfRangeError);
    EXPECT_THROW(DateTime::SetLocalOffset(-Hours(15)), engine::ArgumentOutOfRangeError);
    EXPECT_THROW(DateTime::SetLocalOffset(TimeSpan::FromSeconds(30)), engine::ArgumentOutOfRangeError);
    // The limit itself is allowed.
    DateTime::SetLocalOffset(-Hours(14));
    EXPECT_EQ(DateTime::LocalOffset(), -Hours(14));
}

TEST(DateTimeTests, GeneralParseIsLenientAboutDigitsAndWhiteSpace) {
    struct Accepted {
        const char* text;
        DateTime value;
    };
    // Month, day and hour may have one digit, blanks around the text are skipped, and seconds may
    // be missing. The fraction is a decimal one: ".5" means 500 ms, not 5. A date alone means
    // midnight.
    const Accepted accepted[] = {
        {"6/5/2024 1:02:03", DateTime(2024, 6, 5, 1, 2, 3)},
        {" 06/15/2024 13:05:09 ", DateTime(2024, 6, 15, 13, 5, 9)},
        {"06/15/2024 13:05", DateTime(2024, 6, 15, 13, 5, 0)},
        {"06/15/2024 13:05:09.5", DateTime(2024, 6, 15, 13, 5, 9, 500)},
        {"2/29/2024", DateTime(2024, 2, 29)},
    };
    for (const Accepted& a : accepted) {
        const std::optional<DateTime> parsed = DateTime::ParseGeneral(a.text);
        ASSERT_TRUE(parsed.has_value()) << a.text;
        EXPECT_EQ(*parsed, a.value) << a.text;
        // The general form has no zone, so the parser does not assume one.
        EXPECT_EQ(parsed->Kind(), DateTimeKind::Unspecified);
    }
    // Lenient has limits: the order is month first, the year has four digits, the separators are
    // fixed, an hour needs its minutes, and nothing may follow the time. Impossible dates are
    // refused, not moved to a valid day.
    const char* rejected[] = {"",
                              "13/01/2024 00:00:00",
                              "02/29/2023",
                              "02/30/2024",
                              "00/10/2024",
                              "06/15/24",
                              "06/15/20245",
                              "2024-06-15",
                              "06-15-2024",
                              "06/15/2024 24:00:00",
                              "06/15/2024 12:60:00",
                              "06/15/2024 12:00:60",
                              "06/15/2024 12",
                              "06/15/2024 12:00 PM",
                              "06/15/2024T12:00:00",
                              "06/15/2024 12:00:00x"};
    for (const char* text : rejected) EXPECT_FALSE(DateTime::ParseGeneral(text).has_value()) << '"' << text << '"';
}

TEST(DateTimeTests, RoundTripParseIsExact) {
    const std::optional<DateTime> utc = DateTime::ParseRoundTrip("2024-06-15T13:05:09.1234567Z");
    ASSERT_TRUE(utc.has_value());
    EXPECT_EQ(utc->Kind(), UTC);
    // Seven digits map straight onto ticks: .1234567 s is 1,234,567 ticks.
    EXPECT_EQ(*utc, DateTime(2024, 6, 15, 13, 5, 9).AddTicks(1'234'567));
    const std::optional<DateTime> unspecified = DateTime::ParseRoundTrip("2024-06-15T13:05:09.0000000");
    ASSERT_TRUE(unspecified.has_value());
    EXPECT_EQ(unspecified->Kind(), DateTimeKind::Unspecified);

    // The fraction needs exactly seven digits, the Z is upper case, offsets are written hh:mm, and
    // blanks are not skipped. The last two texts are well formed, but their UTC instants lie an
    // hour outside the calendar; parsing reports failure there instead of settling for the limit.
    const char* rejected[] = {"2024-06-15T13:05:09Z",
                              "2024-06-15T13:05:09.123456Z",
                              "2024-06-15T13:05:09.12345678Z",
                              "2024-06-15 13:05:09.1234567Z",
                              "2024-6-15T13:05:09.1234567Z",
                              "2024-06-15T13:05:09.1234567z",
                              "2024-06-15T13:05:09.1234567+2:00",
                              "2024-06-15T13:05:09.1234567+0200",
                              "2024-06-15T13:05:09.1234567+15:00",
                              "2024-06-15T13:05:09.1234567Z ",
                              " 2024-06-15T13:05:09.1234567Z",
                              "2023-02-29T00:00:00.0000000",
                              "0001-01-01T00:00:00.0000000+01:00",
                              "9999-12-31T23:59:59.9999999-01:00"};
    for (const char* text : rejected) EXPECT_FALSE(DateTime::ParseRoundTrip(text).has_value()) << '"' << text << '"';
}

TEST(DateTimeTests, Rfc1123ParseIsExact) {
    const std::optional<DateTime> parsed = DateTime::ParseRfc1123("Sun, 06 Nov 1994 08:49:37 GMT");
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(*parsed, DateTime(1994, 11, 6, 8, 49, 37));
    EXPECT_EQ(parsed->Kind(), UTC);
    // Day and month names match in either case, while "gmt" in lower case is among the rejected
    // texts below.
    EXPECT_EQ(DateTime::ParseRfc1123("sun, 06 NOV 1994 08:49:37 GMT"), *parsed);
    EXPECT_EQ(DateTime::ParseRfc1123("Thu, 29 Feb 2024 23:59:59 GMT"), DateTime(2024, 2, 29, 23, 59, 59));

    // The weekday must agree with the date: 6 November 1994 was a Sunday, so "Mon" fails. Day and
    // hour need two digits, the zone must be GMT, and the older RFC 850 and asctime layouts are
    // not read.
    const char* rejected[] = {"",
                              "Mon, 06 Nov 1994 08:49:37 GMT",
                              "Sun, 6 Nov 1994 08:49:37 GMT",
                              "Sun,06 Nov 1994 08:49:37 GMT",
                              "Sun, 06 Nov 1994 08:49:37",
                              "Sun, 06 Nov 1994 08:49:37 UTC",
                              "Sun, 06 Nov 1994 08:49:37 gmt",
                              "Sun, 06 Nov 1994 08:49:37 +0000",
                              "Sun, 06 Nov 1994 08:49:37 GMT ",
                              " Sun, 06 Nov 1994 08:49:37 GMT",
                              "Sun, 06 Nov 94 08:49:37 GMT",
                              "Sun, 06 November 1994 08:49:37 GMT",
                              "Sunday, 06-Nov-94 08:49:37 GMT",
                              "Sun Nov  6 08:49:37 1994",
                              "Sun, 06 Nov 1994 8:49:37 GMT",
                              "Sun, 06 Nov 1994 24:00:00 GMT",
                              "Sun, 06 Nov 1994 08:60:00 GMT",
                              "Sun, 06 Nov 1994 08:49:60 GMT",
                              "Fri, 29 Feb 2023 00:00:00 GMT",
                              "Sun, 00 Nov 1994 08:49:37 GMT",
                              "Sun, 06 Nov 1994 08:49:37.5 GMT"};
    for (const char* text : rejected) EXPECT_FALSE(DateTime::ParseRfc1123(text).has_value()) << '"' << text << '"';
}

// Parse skips blanks around the text even for the two strict forms, whose own parsers refuse them.
// A text in none of the three forms, such as an ISO date without a time, gives an empty result,
// not an exception.
TEST(DateTimeTests, ParseOfAnyFormRejectsOtherTexts) {
    EXPECT_EQ(DateTime::Parse("  Sun, 06 Nov 1994 08:49:37 GMT "), DateTime(1994, 11, 6, 8, 49, 37));
    EXPECT_EQ(DateTime::Parse(" 1994-11-06T08:49:37.0000000Z")->Kind(), UTC);
    EXPECT_EQ(DateTime::Parse("11/06/1994"), DateTime(1994, 11, 6));
    EXPECT_FALSE(DateTime::Parse("INVALID").has_value());
    EXPECT_FALSE(DateTime::Parse("").has_value());
    EXPECT_FALSE(DateTime::Parse("1994-11-06").has_value());
}
