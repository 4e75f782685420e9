#pragma once

#include "engine/time/TimeSpan.h"

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class DateTimeKind { Unspecified, Utc, Local };

enum class DayOfWeek { Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

// A point in time of the proleptic Gregorian calendar: 100-nanosecond ticks since 0001-01-01 00:00:00
// (0 to MAX_TICKS, the last tick of 9999-12-31) and a kind telling whether it is UTC, local or not said.
//
// Comparisons and subtraction look at the ticks only, never at the kind. Arithmetic keeps the kind and
// throws ArgumentOutOfRangeError for results outside the calendar, as do the constructors for fields
// out of range. The Add... members taking a double round to the nearest whole millisecond (halves away
// from zero), as TimeSpan's From... factories do.
//
// Local time is UTC plus one process-wide offset, SetLocalOffset (default zero, so that nothing depends
// on the host's time zone). Converting treats an Unspecified value as the other kind: ToUniversalTime
// reads it as local, ToLocalTime as UTC. Conversions clamp to MinValue and MaxValue.
//
// Text forms, invariant culture:
//   ToString()           "MM/dd/yyyy HH:mm:ss"             06/15/2024 13:05:09 (whole seconds)
//   ToShortDateString()  "MM/dd/yyyy"                      06/15/2024
//   ToRoundTripString()  "yyyy-MM-ddTHH:mm:ss.fffffff" + "Z" (UTC), "+hh:mm"/"-hh:mm" (local), nothing
//                        (unspecified)                     2024-06-15T13:05:09.1234567Z
//   ToRfc1123String()    "ddd, dd MMM yyyy HH:mm:ss GMT"   Sat, 15 Jun 2024 13:05:09 GMT (as UTC)
class DateTime {
public:
    static constexpr int64_t MAX_TICKS = 3'155'378'975'999'999'999;

    constexpr DateTime() = default;
    explicit DateTime(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour, int minute, int second,
             DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
             DateTimeKind kind = DateTimeKind::Unspecified);

    static constexpr DateTime MinValue() { return DateTime(); }
    static DateTime MaxValue() { return DateTime(MAX_TICKS); }

    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);

    // The process-wide offset of local time from UTC: whole minutes, at most 14 hours either way
    // (anything else throws ArgumentOutOfRangeError). Set by the platform layer or by tests.
    static void SetLocalOffset(TimeSpan offset);
    static TimeSpan LocalOffset();

    // Unix times count from 1970-01-01 00:00:00 UTC; results are UTC, and ToUnix... floor to the unit.
    static DateTime FromUnixTimeSeconds(int64_t seconds);
    static DateTime FromUnixTimeMilliseconds(int64_t milliseconds);
    int64_t ToUnixTimeSeconds() const;
    int64_t ToUnixTimeMilliseconds() const;

    constexpr int64_t Ticks() const { return _ticks; }
    constexpr DateTimeKind Kind() const { return _kind; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    int Millisecond() const;
    engine::DayOfWeek DayOfWeek() const;
    int DayOfYear() const;
    // Midnight of the same day, same kind.
    DateTime Date() const;
    TimeSpan TimeOfDay() const;

    DateTime Add(TimeSpan span) const;
    DateTime AddTicks(int64_t ticks) const;
    DateTime AddMilliseconds(double milliseconds) const;
    DateTime AddSeconds(double seconds) const;
    DateTime AddMinutes(double minutes) const;
    DateTime AddHours(double hours) const;
    DateTime AddDays(double days) const;
    // Calendar months and years; a day past the end of the new month becomes its last day
    // (01/31 plus one month is 02/28 or 02/29), the time of day stays.
    DateTime AddMonths(int months) const;
    DateTime AddYears(int years) const;

    DateTime ToUniversalTime() const;
    DateTime ToLocalTime() const;

    DateTime& operator+=(TimeSpan span) { return *this = Add(span); }
    DateTime& operator-=(TimeSpan span) { return *this = Add(-span); }
    friend DateTime operator+(DateTime time, TimeSpan span) { return time.Add(span); }
    friend DateTime operator-(DateTime time, TimeSpan span) { return time.Add(-span); }
    friend TimeSpan operator-(DateTime a, DateTime b) { return TimeSpan(a._ticks - b._ticks); }

    friend constexpr bool operator==(DateTime a, DateTime b) { return a._ticks == b._ticks; }
    friend constexpr std::strong_ordering operator<=>(DateTime a, DateTime b) { return a._ticks <=> b._ticks; }

    std::string ToString() const;
    std::string ToShortDateString() const;
    std::string ToRoundTripString() const;
    std::string ToRfc1123String() const;

    // Any of the forms below (after trimming white space): what a "parse the date-time" reads.
    static std::optional<DateTime> Parse(std::string_view text);
    // The general form and the short date, leniently: "M/d/yyyy[ H:mm[:ss[.f]]]" with one or two digits
    // per field, 1 to 7 fraction digits, surrounding white space; the result is Unspecified.
    static std::optional<DateTime> ParseGeneral(std::string_view text);
    // Exactly the round-trip form. "Z" gives a UTC value; an offset gives the same instant as local
    // time (under the current local offset); no suffix gives an Unspecified value.
    static std::optional<DateTime> ParseRoundTrip(std::string_view text);
    // Exactly "ddd, dd MMM yyyy HH:mm:ss GMT" (names in any letter case); the weekday must match the
    // date. The result is UTC.
    static std::optional<DateTime> ParseRfc1123(std::string_view text);

private:
    int64_t _ticks = 0;
    DateTimeKind _kind = DateTimeKind::Unspecified;
};

}  // namespace engine
