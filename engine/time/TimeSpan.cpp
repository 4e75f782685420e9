/*
 * Builds, combines, prints and parses signed tick counts, refusing any result that a signed 64-bit
 * count cannot hold. The factories taking a double share one rounding and range check, and the
 * operators test the range before they change the value. ToString and Parse both work on an
 * unsigned magnitude with the sign kept apart. Parse reports bad text as an empty optional, while
 * the factories and operators throw.
 */
#include "engine/time/TimeSpan.h"

#include "engine/core/Errors.h"
#include "engine/time/TimeText.h"

#include <cmath>
#include <limits>

namespace engine {

namespace {

constexpr int64_t MAX_TICKS = std::numeric_limits<int64_t>::max();
constexpr int64_t MIN_TICKS = std::numeric_limits<int64_t>::min();
// The longest span in whole milliseconds.
constexpr int64_t MAX_MILLISECONDS = MAX_TICKS / TimeSpan::TICKS_PER_MILLISECOND;

// Rounds value x millisecondsPerUnit to whole milliseconds, halves away from zero.
TimeSpan Interval(double value, double millisecondsPerUnit) {
    // NaN compares false with both limits below, so without this test it would reach the integer
    // cast, which is undefined for it.
    if (std::isnan(value)) throw ArgumentError("[TimeSpan] The value is not a number");
    // The cast below cuts toward zero, so adding half a millisecond away from zero first does the
    // rounding: 2.5 becomes 3.0 and then 3, -2.5 becomes -3.0 and then -3.
    const double milliseconds = value * millisecondsPerUnit + (value >= 0 ? 0.5 : -0.5);
    constexpr auto limit = static_cast<double>(MAX_MILLISECONDS);
    // Must come before the cast and the multiplication, since it keeps both inside int64_t.
    // Infinities are caught here too.
    if (milliseconds > limit || milliseconds < -limit) {
        throw ArgumentOutOfRangeError("[TimeSpan] The value is too long for a time span");
    }
    return TimeSpan(static_cast<int64_t>(milliseconds) * TimeSpan::TICKS_PER_MILLISECOND);
}

// The span of `magnitude` ticks with the given sign, if it is in range.
std::optional<TimeSpan> Signed(uint64_t magnitude, bool negative) {
    constexpr auto maxMagnitude = static_cast<uint64_t>(MAX_TICKS);
    if (negative) {
        if (magnitude > maxMagnitude + 1) return std::nullopt;
        // The magnitude of MIN_TICKS is one more than MAX_TICKS, so it cannot be made by negating
        // a positive int64_t and is chosen directly.
        return TimeSpan(magnitude == maxMagnitude + 1 ? MIN_TICKS : -static_cast<int64_t>(magnitude));
    }
    if (magnitude > maxMagnitude) return std::nullopt;
    return TimeSpan(static_cast<int64_t>(magnitude));
}

}  // namespace

// Only the milliseconds per unit differ between these factories: 1.5 days is 129,600,000 ms, or
// 1,296,000,000,000 ticks.
TimeSpan TimeSpan::FromDays(double days) { return Interval(days, 86'400'000.0); }
TimeSpan TimeSpan::FromHours(double hours) { return Interval(hours, 3'600'000.0); }
TimeSpan TimeSpan::FromMinutes(double minutes) { return Interval(minutes, 60'000.0); }
TimeSpan TimeSpan::FromSeconds(double seconds) { return Interval(seconds, 1'000.0); }
TimeSpan TimeSpan::FromMilliseconds(double milliseconds) { return Interval(milliseconds, 1.0); }

TimeSpan TimeSpan::Duration() const { return _ticks < 0 ? -*this : *this; }

TimeSpan TimeSpan::operator-() const {
    if (_ticks == MIN_TICKS) throw ArgumentOutOfRangeError("[TimeSpan] The negation of MinValue is out of range");
    return TimeSpan(-_ticks);
}

TimeSpan& TimeSpan::operator+=(TimeSpan other) {
    // The limit is moved by the other operand instead of adding first, because signed overflow is
    // undefined. Each subtraction is made only for the sign that keeps it in range.
    if ((other._ticks > 0 && _ticks > MAX_TICKS - other._ticks) ||
        (other._ticks < 0 && _ticks < MIN_TICKS - other._ticks)) {
        throw ArgumentOutOfRangeError("[TimeSpan] The sum is out of range");
    }
    _ticks += other._ticks;
    return *this;
}

TimeSpan& TimeSpan::operator-=(TimeSpan other) {
    // Not written as adding the negation, which would throw for MinValue even when the difference
    // fits: -1 tick minus MinValue is exactly MaxValue, while 0 minus MinValue throws.
    if ((other._ticks < 0 && _ticks > MAX_TICKS + other._ticks) ||
        (other._ticks > 0 && _ticks < MIN_TICKS + other._ticks)) {
        throw ArgumentOutOfRangeError("[TimeSpan] The difference is out of range");
    }
    _ticks -= other._ticks;
    return *this;
}

std::string TimeSpan::ToString() const {
    // Unsigned, so that MinValue has a magnitude too.
    const uint64_t magnitude = _ticks < 0 ? 0 - static_cast<uint64_t>(_ticks) : static_cast<uint64_t>(_ticks);
    // Counts whole units, then drops those that belong to the next larger unit: for 90 minutes the
    // hour part is 1 and the minute part is 90 % 60 = 30.
    const auto part = [magnitude](int64_t unit, int64_t count) {
        return static_cast<int64_t>(magnitude / static_cast<uint64_t>(unit) % static_cast<uint64_t>(count));
    };
    std::string out = _ticks < 0 ? "-" : "";
    const auto days = static_cast<int64_t>(magnitude / TICKS_PER_DAY);
    if (days != 0) {
        timetext::AppendPadded(out, days, 1);
        out += '.';
    }
    timetext::AppendPadded(out, part(TICKS_PER_HOUR, 24), 2);
    out += ':';
    timetext::AppendPadded(out, part(TICKS_PER_MINUTE, 60), 2);
    out += ':';
    timetext::AppendPadded(out, part(TICKS_PER_SECOND, 60), 2);
    const auto fraction = static_cast<int64_t>(magnitude % TICKS_PER_SECOND);
    if (fraction != 0) {
        out += '.';
        // A second has 10,000,000 ticks, hence seven digits. Leading zeros carry the value and
        // trailing ones are kept: one tick gives ".0000001", half a second ".5000000".
        timetext::AppendPadded(out, fraction, 7);
    }
    return out;
}

std::optional<TimeSpan> TimeSpan::Parse(std::string_view text) {
    timetext::Reader reader(text);
    reader.SkipWhitespace();
    const bool negative = reader.ReadChar('-');
    const timetext::Reader clockStart = reader;
    // This number may be days or hours; only the character after it tells. Eight digits are enough
    // for the largest day count, 10,675,199.
    const std::optional<int64_t> first = reader.ReadNumber(1, 8);
    if (!first) return std::nullopt;
    int64_t days = 0;
    std::optional<timetext::ClockFields> clock = timetext::ClockFields{};
    if (reader.ReadChar('.')) {
        days = *first;
        // A dot after the days demands a clock, so "1.5" is refused and not read as a day and a
        // half.
        clock = reader.ReadClock(timetext::ClockForm::Lenient);
    } else if (reader.Peek(':')) {
        // Goes back to just after the sign so that ReadClock reads the same digits as hours, now
        // at most two of them: "123:00" fails.
        reader = clockStart;
        clock = reader.ReadClock(timetext::ClockForm::Lenient);
    } else {
        days = *first;
    }
    reader.SkipWhitespace();
    // The test of clock must stay ahead of the field tests that dereference it. The day limit also
    // keeps the unsigned sum below from wrapping.
    if (!clock || !reader.AtEnd() || days > MAX_TICKS / TICKS_PER_DAY || clock->hours > 23 || clock->minutes > 59 ||
        clock->seconds > 59) {
        return std::nullopt;
    }
    // In unsigned ticks: the largest day count with a late time of day is beyond the signed range.
    const auto ticks = [](int64_t count, int64_t unit) {
        return static_cast<uint64_t>(count) * static_cast<uint64_t>(unit);
    };
    const uint64_t magnitude = ticks(days, TICKS_PER_DAY) + ticks(clock->hours, TICKS_PER_HOUR) +
                               ticks(clock->minutes, TICKS_PER_MINUTE) + ticks(clock->seconds, TICKS_PER_SECOND) +
                               static_cast<uint64_t>(clock->fractionTicks);
    // The final range check depends on the sign: "10675199.02:48:05.4775807" is MaxValue, and one
    // tick more is accepted only with a minus, as MinValue.
    return Signed(magnitude, negative);
}

}  // namespace engine
