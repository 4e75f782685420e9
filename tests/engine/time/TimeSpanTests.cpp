/*
 * Checks TimeSpan, a signed count of ticks, through its components, totals, factories, operators
 * and text form. Expected spans are mostly built from raw tick arithmetic, so a mistake in the
 * rounding factories cannot hide itself. Many cases sit at the ends of the 64-bit range, where the
 * negative side reaches one tick further than the positive side. Operators and factories throw on
 * leaving the range, whereas Parse answers bad text with an empty optional.
 */
#include "engine/time/TimeSpan.h"

#include "engine/core/Errors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using engine::TimeSpan;

namespace {

// One millisecond is 10,000 ticks. The 64-bit type keeps products such as 4,500,000 * MS from
// overflowing an int.
constexpr int64_t MS = TimeSpan::TICKS_PER_MILLISECOND;

// Adds up the parts without checking or normalising them, so they may be negative or exceed their
// usual range: 90 minutes is simply 1 hour 30.
TimeSpan Span(int days, int hours, int minutes, int seconds, int milliseconds = 0) {
    return TimeSpan(days * TimeSpan::TICKS_PER_DAY + hours * TimeSpan::TICKS_PER_HOUR +
                    minutes * TimeSpan::TICKS_PER_MINUTE + seconds * TimeSpan::TICKS_PER_SECOND + milliseconds * MS);
}

}  // namespace

TEST(TimeSpanTests, ComponentsTruncateTowardZeroAndAreNegativeForNegativeSpans) {
    struct Case {
        TimeSpan span;
        int days, hours, minutes, seconds, milliseconds;
    };
    // Negating a span negates its components one by one. A single negative tick has only zero
    // components, so its sign cannot be read from them. The extreme spans end in .4775808 and
    // .4775807 seconds, and both truncate to 477 ms.
    const Case cases[] = {
        {Span(1, 2, 3, 4, 5), 1, 2, 3, 4, 5},
        {-Span(1, 2, 3, 4, 5), -1, -2, -3, -4, -5},
        {-Span(0, 0, 90, 0), 0, -1, -30, 0, 0},
        {TimeSpan(-1), 0, 0, 0, 0, 0},
        {-Span(0, 23, 59, 59, 999), 0, -23, -59, -59, -999},
        {TimeSpan::MinValue(), -10675199, -2, -48, -5, -477},
        {TimeSpan::MaxValue(), 10675199, 2, 48, 5, 477},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.span.ToString());
        EXPECT_EQ(c.span.Days(), c.days);
        EXPECT_EQ(c.span.Hours(), c.hours);
        EXPECT_EQ(c.span.Minutes(), c.minutes);
        EXPECT_EQ(c.span.Seconds(), c.seconds);
        EXPECT_EQ(c.span.Milliseconds(), c.milliseconds);
    }
}

TEST(TimeSpanTests, TotalsAreTheWholeSpanInTheirUnit) {
    // Minus 1 day 12 hours is -1.5 days or -36 hours: a total expresses the whole span, not the
    // part left over from larger units.
    const TimeSpan span = -Span(1, 12, 0, 0);
    EXPECT_DOUBLE_EQ(span.TotalDays(), -1.5);
    EXPECT_DOUBLE_EQ(span.TotalHours(), -36.0);
    EXPECT_DOUBLE_EQ(span.TotalMinutes(), -2160.0);
    EXPECT_DOUBLE_EQ(span.TotalSeconds(), -129600.0);
    EXPECT_DOUBLE_EQ(span.TotalMilliseconds(), -129600000.0);
    EXPECT_DOUBLE_EQ(TimeSpan(15'000'000).TotalSeconds(), 1.5);
    // Unlike the components, a total keeps the sign of a single tick.
    EXPECT_LT(TimeSpan(-1).TotalSeconds(), 0.0);
}

TEST(TimeSpanTests, FractionalInputsRoundToTheNearestMillisecondHalvesAwayFromZero) {
    struct Case {
        TimeSpan actual;
        int64_t expectedTicks;
    };
    // Rounding happens after conversion to milliseconds: 0.00075 s is 0.75 ms and becomes 1, and
    // -0.0025 s is -2.5 ms and becomes -3. A value of 1e-7 s is exactly one tick but rounds to
    // nothing; FromTicks is the factory that keeps it.
    const Case cases[] = {
        {TimeSpan::FromMilliseconds(2.5), 3 * MS},
        {TimeSpan::FromMilliseconds(-2.5), -3 * MS},
        {TimeSpan::FromMilliseconds(2.4999), 2 * MS},
        {TimeSpan::FromMilliseconds(0.4), 0},
        {TimeSpan::FromSeconds(0.0004), 0},
        {TimeSpan::FromSeconds(1e-7), 0},
        {TimeSpan::FromSeconds(0.00075), 1 * MS},
        {TimeSpan::FromSeconds(-0.0025), -3 * MS},
        {TimeSpan::FromSeconds(1.5), 1500 * MS},
        {TimeSpan::FromMinutes(0.5), 30'000 * MS},
        {TimeSpan::FromHours(-1.25), -4'500'000 * MS},
        {TimeSpan::FromDays(0.5), 12 * TimeSpan::TICKS_PER_HOUR},
        {TimeSpan::FromTicks(1), 1},
    };
    // The index goes into the failure message because the rows have no text to identify them.
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(cases[i].actual.Ticks(), cases[i].expectedTicks) << "case " << i;
    }
}

TEST(TimeSpanTests, FactoriesRejectValuesOutsideTheRange) {
    // The range ends a little above 10,675,199 days, so 11 million is too many.
    EXPECT_THROW(TimeSpan::FromDays(11'000'000.0), engine::ArgumentOutOfRangeError);
    EXPECT_THROW(TimeSpan::FromMilliseconds(-1e300), engine::ArgumentOutOfRangeError);
    EXPECT_THROW(TimeSpan::FromSeconds(std::numeric_limits<double>::infinity()), engine::ArgumentOutOfRangeError);
    // NaN is neither too large nor too small, and it is expected as an ArgumentError.
    EXPECT_THROW(TimeSpan::FromSeconds(std::nan("")), engine::ArgumentError);
    EXPECT_EQ(TimeSpan::FromDays(10'675'199.0).Days(), 10'675'199);
}

TEST(TimeSpanTests, ArithmeticThrowsWhenLeavingTheRange) {
    EXPECT_THROW(TimeSpan::MaxValue() + TimeSpan(1), engine::ArgumentOutOfRangeError);
    EXPECT_THROW(TimeSpan::MinValue() - TimeSpan(1), engine::ArgumentOutOfRangeError);
    // Evaluated from the left: -1 minus MaxValue is exactly MinValue, still valid, and the last
    // tick is what throws.
    EXPECT_THROW(TimeSpan(-1) - TimeSpan::MaxValue() - TimeSpan(1), engine::ArgumentOutOfRangeError);
    // MinValue has no positive counterpart, as its magnitude is one tick more than MaxValue.
    // Negation and Duration must therefore throw instead of wrapping back to MinValue.
    EXPECT_THROW(-TimeSpan::MinValue(), engine::ArgumentOutOfRangeError);
    EXPECT_THROW(TimeSpan::MinValue().Duration(), engine::ArgumentOutOfRangeError);
    EXPECT_EQ(TimeSpan(-1) - TimeSpan::MaxValue(), TimeSpan::MinValue());
    EXPECT_EQ(TimeSpan::MinValue() + TimeSpan::MaxValue(), TimeSpan(-1));
}

TEST(TimeSpanTests, DurationNegationAndComparisons) {
    EXPECT_EQ(Span(0, 0, 0, -5).Duration(), Span(0, 0, 0, 5));
    EXPECT_EQ(Span(0, 0, 0, 5).Duration(), Span(0, 0, 0, 5));
    EXPECT_EQ(-Span(0, 1, 0, 0), Span(0, -1, 0, 0));
    EXPECT_LT(TimeSpan::MinValue(), TimeSpan(-1));
    EXPECT_LT(TimeSpan(-1), TimeSpan::Zero());
    EXPECT_GT(TimeSpan::MaxValue(), Span(1, 0, 0, 0));
    // 60 s plus 30 s minus 120 s passes through zero and ends at -30 s.
    TimeSpan span = Span(0, 0, 1, 0);
    span += Span(0, 0, 0, 30);
    span -= Span(0, 0, 2, 0);
    EXPECT_EQ(span, Span(0, 0, 0, -30));
}

TEST(TimeSpanTests, TextFormRoundTrips) {
    struct Case {
        TimeSpan span;
        const char* text;
    };
    // The sign appears once, in front. Days and the fraction are left out when zero, and a
    // fraction is written with all seven digits. The MinValue text cannot be read as a positive
    // 64-bit count and then negated, since that count would overflow.
    const Case cases[] = {
        {TimeSpan::Zero(), "00:00:00"},
        {TimeSpan(1), "00:00:00.0000001"},
        {TimeSpan(-1), "-00:00:00.0000001"},
        {Span(0, 13, 5, 9), "13:05:09"},
        {Span(1, 2, 3, 4, 500), "1.02:03:04.5000000"},
        {-Span(1, 2, 3, 4, 500), "-1.02:03:04.5000000"},
        {-Span(0, 0, 0, 1), "-00:00:01"},
        {TimeSpan::MaxValue(), "10675199.02:48:05.4775807"},
        {TimeSpan::MinValue(), "-10675199.02:48:05.4775808"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.span.ToString(), c.text);
        EXPECT_EQ(TimeSpan::Parse(c.text), c.span) << c.text;
    }
}

TEST(TimeSpanTests, ParseReadsTheShortFormsAndRejectsTheRest) {
    struct Accepted {
        const char* text;
        TimeSpan span;
    };
    // A lone number means days, and two numbers mean hours and minutes. Leading zeros are
    // optional, and ".5" is half a second.
    const Accepted accepted[] = {
        {"1:2", Span(0, 1, 2, 0)},
        {"3", Span(3, 0, 0, 0)},
        {" -0:00:01 ", Span(0, 0, 0, -1)},
        {"1.2:03:04.5", Span(1, 2, 3, 4, 500)},
        {"00:00:00.1234567", TimeSpan(1'234'567)},
        {"23:59:59", Span(0, 23, 59, 59)},
    };
    for (const Accepted& a : accepted) EXPECT_EQ(TimeSpan::Parse(a.text), a.span) << a.text;

    // Hours stop at 23 and minutes and seconds at 59 with no carry into the next unit, and a dot
    // after the days must be followed by a time. "10675199.23:59:59" has valid fields but too
    // large a sum, and the text ending in 809 is one tick below MinValue.
    const char* rejected[] = {"",
                              "-",
                              " ",
                              "abc",
                              "24:00:00",
                              "00:60:00",
                              "00:00:60",
                              "1:2:3:4",
                              "1.5",
                              "1:",
                              "1:02:",
                              "1:02:03.",
                              "+1:00",
                              "1 :00",
                              "00:00:00.12345678",
                              "10675200.00:00:00",
                              "10675199.23:59:59",
                              "-10675199.02:48:05.4775809",
                              "1:00x"};
    for (const char* text : rejected) EXPECT_FALSE(TimeSpan::Parse(text).has_value()) << '"' << text << '"';
}
