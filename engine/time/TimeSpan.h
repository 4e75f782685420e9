#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A signed length of time counted in 100-nanosecond ticks.
//
// The From... factories taking a double round to the nearest whole millisecond, halves away from zero
// (FromMilliseconds(2.5) is 3 ms, FromSeconds(-0.0025) is -3 ms); FromTicks keeps every tick. Results
// outside the tick range throw ArgumentOutOfRangeError, a NaN input throws ArgumentError.
// The components Days .. Milliseconds are truncated toward zero, so every one of them is negative or
// zero for a negative span; the Total... values are the whole span in that unit.
// Text form: "[-][d.]hh:mm:ss[.fffffff]" (days only when not zero, the fraction only when not zero).
class TimeSpan {
public:
    static constexpr int64_t TICKS_PER_MILLISECOND = 10'000;
    static constexpr int64_t TICKS_PER_SECOND = 1'000 * TICKS_PER_MILLISECOND;
    static constexpr int64_t TICKS_PER_MINUTE = 60 * TICKS_PER_SECOND;
    static constexpr int64_t TICKS_PER_HOUR = 60 * TICKS_PER_MINUTE;
    static constexpr int64_t TICKS_PER_DAY = 24 * TICKS_PER_HOUR;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(int64_t ticks) : _ticks(ticks) {}

    static constexpr TimeSpan Zero() { return TimeSpan(0); }
    static constexpr TimeSpan MinValue() { return TimeSpan(INT64_MIN); }
    static constexpr TimeSpan MaxValue() { return TimeSpan(INT64_MAX); }

    static TimeSpan FromDays(double days);
    static TimeSpan FromHours(double hours);
    static TimeSpan FromMinutes(double minutes);
    static TimeSpan FromSeconds(double seconds);
    static TimeSpan FromMilliseconds(double milliseconds);
    static constexpr TimeSpan FromTicks(int64_t ticks) { return TimeSpan(ticks); }

    constexpr int64_t Ticks() const { return _ticks; }
    int Days() const { return static_cast<int>(_ticks / TICKS_PER_DAY); }
    int Hours() const { return static_cast<int>(_ticks / TICKS_PER_HOUR % 24); }
    int Minutes() const { return static_cast<int>(_ticks / TICKS_PER_MINUTE % 60); }
    int Seconds() const { return static_cast<int>(_ticks / TICKS_PER_SECOND % 60); }
    int Milliseconds() const { return static_cast<int>(_ticks / TICKS_PER_MILLISECOND % 1000); }

    double TotalDays() const { return static_cast<double>(_ticks) / TICKS_PER_DAY; }
    double TotalHours() const { return static_cast<double>(_ticks) / TICKS_PER_HOUR; }
    double TotalMinutes() const { return static_cast<double>(_ticks) / TICKS_PER_MINUTE; }
    double TotalSeconds() const { return static_cast<double>(_ticks) / TICKS_PER_SECOND; }
    double TotalMilliseconds() const { return static_cast<double>(_ticks) / TICKS_PER_MILLISECOND; }

    // The absolute value; throws ArgumentOutOfRangeError for MinValue, which has none.
    TimeSpan Duration() const;

    TimeSpan operator-() const;
    TimeSpan& operator+=(TimeSpan other);
    TimeSpan& operator-=(TimeSpan other);
    friend TimeSpan operator+(TimeSpan a, TimeSpan b) { return a += b; }
    friend TimeSpan operator-(TimeSpan a, TimeSpan b) { return a -= b; }

    friend constexpr bool operator==(TimeSpan, TimeSpan) = default;
    friend constexpr auto operator<=>(TimeSpan, TimeSpan) = default;

    std::string ToString() const;
    // Reads "[-]d" or "[-][d.]h:mm[:ss[.f]]" with one or two digits per field, 1 to 7 fraction digits
    // and surrounding white space; hours below 24, minutes and seconds below 60.
    static std::optional<TimeSpan> Parse(std::string_view text);

private:
    int64_t _ticks = 0;
};

}  // namespace engine
