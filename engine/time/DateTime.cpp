/*
 * Implements a calendar date-time as one tick count plus a kind. Fields are turned into ticks by
 * DateToTicks and TimeToTicks, and CivilFromTicks turns ticks back into year, month and day for
 * the getters, month arithmetic and text output. Add methods that take a span or a double end in
 * AddTicks, which guards the range. Parsers read fields with a timetext::Reader and hand them to
 * FromFields, which answers nullopt where the constructors would throw. Conversions between UTC
 * and local time share one process-wide atomic offset, so their results depend on its value at the
 * time of the call.
 */
#include "engine/time/DateTime.h"

#include "engine/core/Errors.h"
#include "engine/text/InvariantText.h"
#include "engine/time/TimeText.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdlib>

namespace engine {

namespace {

constexpr int64_t TICKS_PER_DAY = TimeSpan::TICKS_PER_DAY;
constexpr int64_t UNIX_EPOCH_TICKS = 621'355'968'000'000'000;
constexpr int DAYS_PER_400_YEARS = 146'097;
constexpr int DAYS_PER_100_YEARS = 36'524;
constexpr int DAYS_PER_4_YEARS = 1'461;
constexpr int DAYS_PER_YEAR = 365;
// 10'000 years of 12 months, the same span AddYears allows; it also keeps the month index in
// AddMonths far from int overflow.
constexpr int MAX_MONTHS_ADDED = 120'000;
constexpr TimeSpan MAX_LOCAL_OFFSET(14 * TimeSpan::TICKS_PER_HOUR);

// Entry m - 1 holds the days before month m, and the 13th entry is the length of the year. That
// last entry lets DaysInMonth subtract neighbours for December and stops the month search in
// CivilFromTicks.
constexpr std::array<int, 13> DAYS_TO_MONTH_365 = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
constexpr std::array<int, 13> DAYS_TO_MONTH_366 = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366};

// Indexed by engine::DayOfWeek, so Sunday must stay first. Month names are indexed from 0, so
// callers subtract or add 1 to get between index and month number.
constexpr std::array<std::string_view, 7> DAY_NAMES = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr std::array<std::string_view, 12> MONTH_NAMES = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

std::atomic<int64_t>& LocalOffsetTicks() {
    static std::atomic<int64_t> ticks{0};
    return ticks;
}

// Used only by the UTC and local conversions, where the offset is at most 14 hours, so the sum
// passed in cannot overflow int64_t.
int64_t Clamped(int64_t ticks) { return ticks < 0 ? 0 : (ticks > DateTime::MAX_TICKS ? DateTime::MAX_TICKS : ticks); }

// "MM/dd/yyyy"
void AppendShortDate(std::string& out, int year, int month, int day) {
    timetext::AppendPadded(out, month, 2);
    out += '/';
    timetext::AppendPadded(out, day, 2);
    out += '/';
    timetext::AppendPadded(out, year, 4);
}

void AppendTime(std::string& out, const DateTime& time) {
    timetext::AppendPadded(out, time.Hour(), 2);
    out += ':';
    timetext::AppendPadded(out, time.Minute(), 2);
    out += ':';
    timetext::AppendPadded(out, time.Second(), 2);
}

// Month, day and dayOfYear all count from 1.
struct CivilDate {
    int year;
    int month;
    int day;
    int dayOfYear;
};

// Peels off 400-, 100-, 4- and 1-year cycles from the day number. For 2024-02-29 n is 738'944:
// y400 = 5 leaves 8'459, y100 = 0, y4 = 5 leaves 1'154, y1 = 3 leaves 59. The year is 2000 + 20 +
// 3 + 1, and 59 lies between 31 and 60 in the leap table, so month 2, day 29. Ticks must be in 0
// to MAX_TICKS.
CivilDate CivilFromTicks(int64_t ticks) {
    int n = static_cast<int>(ticks / TICKS_PER_DAY);
    const int y400 = n / DAYS_PER_400_YEARS;
    n -= y400 * DAYS_PER_400_YEARS;
    int y100 = n / DAYS_PER_100_YEARS;
    // Day 146'096 of a cycle divides to 4 because the fourth century has one day more than 36'524;
    // it still belongs to that century.
    if (y100 == 4) y100 = 3;  // the last day of a 400-year cycle
    n -= y100 * DAYS_PER_100_YEARS;
    const int y4 = n / DAYS_PER_4_YEARS;
    n -= y4 * DAYS_PER_4_YEARS;
    int y1 = n / DAYS_PER_YEAR;
    if (y1 == 4) y1 = 3;  // the last day of a leap year
    n -= y1 * DAYS_PER_YEAR;
    // The fourth year of a group is leap unless it closes a century (y4 == 24), and then only the
    // century that closes the 400-year cycle is (y100 == 3).
    const bool leap = y1 == 3 && (y4 != 24 || y100 == 3);
    const auto& daysToMonth = leap ? DAYS_TO_MONTH_366 : DAYS_TO_MONTH_365;
    int month = 1;
    while (n >= daysToMonth[month]) ++month;
    return {y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1, month, n - daysToMonth[month - 1] + 1, n + 1};
}

int64_t DateToTicks(int year, int month, int day) {
    // DaysInMonth throws for a bad month or year, so the table lookup below sees only valid
    // indexes.
    if (day < 1 || day > DateTime::DaysInMonth(year, month)) {
        throw ArgumentOutOfRangeError("[DateTime] Day out of range");
    }
    const auto& daysToMonth = DateTime::IsLeapYear(year) ? DAYS_TO_MONTH_366 : DAYS_TO_MONTH_365;
    const int64_t y = year - 1;
    // Whole years before this one, their leap days, then the days within the year. 1970-01-01 has
    // y = 1969: 718'685 + 492 - 19 + 4 = 719'162 days, which times TICKS_PER_DAY is
    // UNIX_EPOCH_TICKS.
    const int64_t days = y * 365 + y / 4 - y / 100 + y / 400 + daysToMonth[month - 1] + day - 1;
    return days * TICKS_PER_DAY;
}

int64_t TimeToTicks(int hour, int minute, int second) {
    // A leap second (second 60) is refused too, so the result stays within one day.
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) {
        throw ArgumentOutOfRangeError("[DateTime] Hour, minute or second out of range");
    }
    return hour * TimeSpan::TICKS_PER_HOUR + minute * TimeSpan::TICKS_PER_MINUTE + second * TimeSpan::TICKS_PER_SECOND;
}

// The date-time of fields read from a text, if they name one.
std::optional<DateTime> FromFields(int64_t year, int64_t month, int64_t day, const timetext::ClockFields& clock,
                                   DateTimeKind kind) {
    // The order matters: year and month are checked before DaysInMonth, which would throw on them
    // instead of letting the parse fail. The checks also run on the 64-bit values, before any
    // narrowing to int.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 ||
        day > DateTime::DaysInMonth(static_cast<int>(year), static_cast<int>(month)) || clock.hours > 23 ||
        clock.minutes > 59 || clock.seconds > 59) {
        return std::nullopt;
    }
    return DateTime(DateToTicks(static_cast<int>(year), static_cast<int>(month), static_cast<int>(day)) +
                        TimeToTicks(static_cast<int>(clock.hours), static_cast<int>(clock.minutes),
                                    static_cast<int>(clock.seconds)) +
                        clock.fractionTicks,
                    kind);
}
}  // namespace

DateTime::DateTime(int64_t ticks, DateTimeKind kind) : _ticks(ticks), _kind(kind) {
    if (ticks < 0 || ticks > MAX_TICKS) throw ArgumentOutOfRangeError("[DateTime] Ticks out of range");
}

DateTime::DateTime(int year, int month, int day, DateTimeKind kind) : DateTime(year, month, day, 0, 0, 0, 0, kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind)
    : DateTime(year, month, day, hour, minute, second, 0, kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond, DateTimeKind kind)
    : _kind(kind) {
    if (millisecond < 0 || millisecond > 999) throw ArgumentOutOfRangeError("[DateTime] Millisecond out of range");
    // Needs no check against MAX_TICKS: fields that pass their own checks end at the latest in the
    // last millisecond of 9999-12-31.
    _ticks = DateToTicks(year, month, day) + TimeToTicks(hour, minute, second) +
             millisecond * TimeSpan::TICKS_PER_MILLISECOND;
}

bool DateTime::IsLeapYear(int year) {
    // DaysInMonth and DateToTicks rely on this check for their own year range.
    if (year < 1 || year > 9999) throw ArgumentOutOfRangeError("[DateTime] Year out of range");
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int DateTime::DaysInMonth(int year, int month) {
    if (month < 1 || month > 12) throw ArgumentOutOfRangeError("[DateTime] Month out of range");
    const auto& daysToMonth = IsLeapYear(year) ? DAYS_TO_MONTH_366 : DAYS_TO_MONTH_365;
    return daysToMonth[month] - daysToMonth[month - 1];
}

void DateTime::SetLocalOffset(TimeSpan offset) {
    // Whole minutes, because ToRoundTripString writes the offset as hours and minutes and would
    // drop anything finer.
    if (offset.Duration() > MAX_LOCAL_OFFSET || offset.Ticks() % TimeSpan::TICKS_PER_MINUTE != 0) {
        throw ArgumentOutOfRangeError("[DateTime] The local offset must be whole minutes within 14 hours");
    }
    LocalOffsetTicks().store(offset.Ticks());
}

TimeSpan DateTime::LocalOffset() { return TimeSpan(LocalOffsetTicks().load()); }

DateTime DateTime::FromUnixTimeSeconds(int64_t seconds) {
    constexpr int64_t first = -UNIX_EPOCH_TICKS / TimeSpan::TICKS_PER_SECOND;
    constexpr int64_t last = (MAX_TICKS - UNIX_EPOCH_TICKS) / TimeSpan::TICKS_PER_SECOND;
    // Tested in the caller's unit before multiplying, so the product below cannot overflow. The
    // limits are -62'135'596'800 and 253'402'300'799 seconds.
    if (seconds < first || seconds > last) throw ArgumentOutOfRangeError("[DateTime] Unix time out of range");
    return DateTime(seconds * TimeSpan::TICKS_PER_SECOND + UNIX_EPOCH_TICKS, DateTimeKind::Utc);
}

DateTime DateTime::FromUnixTimeMilliseconds(int64_t milliseconds) {
    constexpr int64_t first = -UNIX_EPOCH_TICKS / TimeSpan::TICKS_PER_MILLISECOND;
    constexpr int64_t last = (MAX_TICKS - UNIX_EPOCH_TICKS) / TimeSpan::TICKS_PER_MILLISECOND;
    if (milliseconds < first || milliseconds > last) throw ArgumentOutOfRangeError("[DateTime] Unix time out of range");
    return DateTime(milliseconds * TimeSpan::TICKS_PER_MILLISECOND + UNIX_EPOCH_TICKS, DateTimeKind::Utc);
}

// Ticks are never negative, so dividing before taking the epoch off floors.
int64_t DateTime::ToUnixTimeSeconds() const {
    // Half a second before the epoch gives 62'135'596'799 - 62'135'596'800 = -1; subtracting first
    // and then dividing would truncate to 0. An Unspecified value is shifted as local time first.
    return ToUniversalTime()._ticks / TimeSpan::TICKS_PER_SECOND - UNIX_EPOCH_TICKS / TimeSpan::TICKS_PER_SECOND;
}

int64_t DateTime::ToUnixTimeMilliseconds() const {
    return ToUniversalTime()._ticks / TimeSpan::TICKS_PER_MILLISECOND -
           UNIX_EPOCH_TICKS / TimeSpan::TICKS_PER_MILLISECOND;
}

// Each date getter repeats the whole calendar split, so code that needs several fields calls
// CivilFromTicks once and keeps the result.
int DateTime::Year() const { return CivilFromTicks(_ticks).year; }
int DateTime::Month() const { return CivilFromTicks(_ticks).month; }
int DateTime::Day() const { return CivilFromTicks(_ticks).day; }
int DateTime::DayOfYear() const { return CivilFromTicks(_ticks).dayOfYear; }
int DateTime::Hour() const { return TimeOfDay().Hours(); }
int DateTime::Minute() const { return TimeOfDay().Minutes(); }
int DateTime::Second() const { return TimeOfDay().Seconds(); }
int DateTime::Millisecond() const { return TimeOfDay().Milliseconds(); }

// 0001-01-01 was a Monday.
engine::DayOfWeek DateTime::DayOfWeek() const {
    // The + 1 makes day 0 Monday, as Sunday is 0 in the enum. 2024-06-15 is day 739'051, and
    // 739'052 % 7 = 6, Saturday.
    return static_cast<engine::DayOfWeek>((_ticks / TICKS_PER_DAY + 1) % 7);
}

DateTime DateTime::Date() const { return DateTime(_ticks - _ticks % TICKS_PER_DAY, _kind); }
TimeSpan DateTime::TimeOfDay() const { return TimeSpan(_ticks % TICKS_PER_DAY); }

DateTime DateTime::AddTicks(int64_t ticks) const {
    // Compares against the room left on either side instead of adding first, so even extreme
    // int64_t arguments cannot overflow. Negating _ticks is fine because it is never negative.
    if (ticks > MAX_TICKS - _ticks || ticks < -_ticks) throw ArgumentOutOfRangeError("[DateTime] Result out of range");
    return DateTime(_ticks + ticks, _kind);
}

DateTime DateTime::Add(TimeSpan span) const { return AddTicks(span.Ticks()); }
DateTime DateTime::AddMilliseconds(double milliseconds) const { return Add(TimeSpan::FromMilliseconds(milliseconds)); }
DateTime DateTime::AddSeconds(double seconds) const { return Add(TimeSpan::FromSeconds(seconds)); }
DateTime DateTime::AddMinutes(double minutes) const { return Add(TimeSpan::FromMinutes(minutes)); }
DateTime DateTime::AddHours(double hours) const { return Add(TimeSpan::FromHours(hours)); }
DateTime DateTime::AddDays(double days) const { return Add(TimeSpan::FromDays(days)); }

DateTime DateTime::AddMonths(int months) const {
    if (months < -MAX_MONTHS_ADDED || months > MAX_MONTHS_ADDED) {
        throw ArgumentOutOfRangeError("[DateTime] Months out of range");
    }
    const CivilDate date = CivilFromTicks(_ticks);
    // 2024-01-31 plus one month: 2024 * 12 + 0 + 1 = 24'289, which splits into year 2024 and
    // remainder 1, so month 2. The day becomes min(31, 29) = 29.
    const int index = date.year * 12 + (date.month - 1) + months;  // months since year 0
    // A negative index is sent to the range error below, so the remainder that gives the month is
    // never taken from a negative number.
    const int year = index >= 0 ? index / 12 : -1;
    if (year < 1 || year > 9999) throw ArgumentOutOfRangeError("[DateTime] Result out of range");
    const int month = index % 12 + 1;
    // Because of this cut, adding a month and taking it off again may not return the same day:
    // 01/31 goes to 02/29 and back to 01/29.
    const int day = std::min(date.day, DaysInMonth(year, month));
    return DateTime(DateToTicks(year, month, day) + _ticks % TICKS_PER_DAY, _kind);
}

DateTime DateTime::AddYears(int years) const {
    if (years < -10'000 || years > 10'000) throw ArgumentOutOfRangeError("[DateTime] Years out of range");
    // The limit above keeps this within MAX_MONTHS_ADDED. 02/29 plus one year lands on 02/28
    // through the day cut in AddMonths.
    return AddMonths(years * 12);
}

// Returning a Utc value unchanged makes repeated calls harmless. Clamping means a value within one
// offset of either end of the calendar may not convert back to itself.
DateTime DateTime::ToUniversalTime() const {
    if (_kind == DateTimeKind::Utc) return *this;
    return DateTime(Clamped(_ticks - LocalOffset().Ticks()), DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const {
    if (_kind == DateTimeKind::Local) return *this;
    return DateTime(Clamped(_ticks + LocalOffset().Ticks()), DateTimeKind::Local);
}

std::string DateTime::ToString() const {
    const CivilDate date = CivilFromTicks(_ticks);
    std::string out;
    AppendShortDate(out, date.year, date.month, date.day);
    out += ' ';
    AppendTime(out, *this);
    return out;
}

std::string DateTime::ToShortDateString() const {
    const CivilDate date = CivilFromTicks(_ticks);
    std::string out;
    AppendShortDate(out, date.year, date.month, date.day);
    return out;
}

std::string DateTime::ToRoundTripString() const {
    const CivilDate date = CivilFromTicks(_ticks);
    std::string out;
    timetext::AppendPadded(out, date.year, 4);
    out += '-';
    timetext::AppendPadded(out, date.month, 2);
    out += '-';
    timetext::AppendPadded(out, date.day, 2);
    out += 'T';
    AppendTime(out, *this);
    out += '.';
    // The ticks left within the second are exactly the seven fraction digits, zero-padded:
    // 1'234'567 ticks print as .1234567 and 5 ticks as .0000005.
    timetext::AppendPadded(out, _ticks % TimeSpan::TICKS_PER_SECOND, 7);
    if (_kind == DateTimeKind::Utc) {
        out += 'Z';
    } else if (_kind == DateTimeKind::Local) {
        const TimeSpan offset = LocalOffset();
        // The sign comes from the whole offset, since at minus 30 minutes the hour part is 0 and
        // carries none; the parts are then written as absolute values, giving -00:30.
        out += offset < TimeSpan::Zero() ? '-' : '+';
        timetext::AppendPadded(out, std::abs(offset.Hours()), 2);
        out += ':';
        timetext::AppendPadded(out, std::abs(offset.Minutes()), 2);
    }
    return out;
}

std::string DateTime::ToRfc1123String() const {
    // Weekday, date and clock must all come from this UTC value, because the shift can move the
    // time to another day. Taking any of them from *this would mix two dates.
    const DateTime utc = ToUniversalTime();
    const CivilDate date = CivilFromTicks(utc._ticks);
    std::string out(DAY_NAMES[static_cast<size_t>(utc.DayOfWeek())]);
    out += ", ";
    timetext::AppendPadded(out, date.day, 2);
    out += ' ';
    out += MONTH_NAMES[static_cast<size_t>(date.month - 1)];
    out += ' ';
    timetext::AppendPadded(out, date.year, 4);
    out += ' ';
    AppendTime(out, utc);
    out += " GMT";
    return out;
}

// At most one form can match, since they differ at the first separator: '/' after one or two
// digits, '-' after four, or a weekday name. Trimming comes first because the two exact forms
// allow no surrounding white space.
std::optional<DateTime> DateTime::Parse(std::string_view text) {
    const std::string_view trimmed = text::TrimWhitespace(text);
    if (auto general = ParseGeneral(trimmed)) return general;
    if (auto roundTrip = ParseRoundTrip(trimmed)) return roundTrip;
    return ParseRfc1123(trimmed);
}

std::optional<DateTime> DateTime::ParseGeneral(std::string_view text) {
    timetext::Reader reader(text);
    reader.SkipWhitespace();
    const std::optional<int64_t> month = reader.ReadNumber(1, 2);
    if (!month || !reader.ReadChar('/')) return std::nullopt;
    const std::optional<int64_t> day = reader.ReadNumber(1, 2);
    if (!day || !reader.ReadChar('/')) return std::nullopt;
    const std::optional<int64_t> year = reader.ReadNumber(4, 4);
    if (!year) return std::nullopt;
    // A date without a clock keeps these default fields.
    std::optional<timetext::ClockFields> clock = timetext::ClockFields{};
    // A clock is tried only when SkipWhitespace reports true and text remains. Otherwise whatever
    // follows the year keeps the reader from its end, and the parse fails below.
    if (reader.SkipWhitespace() && !reader.AtEnd()) {
        clock = reader.ReadClock(timetext::ClockForm::Lenient);
        reader.SkipWhitespace();
    }
    if (!clock || !reader.AtEnd()) return std::nullopt;
    return FromFields(*year, *month, *day, *clock, DateTimeKind::Unspecified);
}

std::optional<DateTime> DateTime::ParseRoundTrip(std::string_view text) {
    timetext::Reader reader(text);
    const std::optional<int64_t> year = reader.ReadNumber(4, 4);
    if (!year || !reader.ReadChar('-')) return std::nullopt;
    const std::optional<int64_t> month = reader.ReadNumber(2, 2);
    if (!month || !reader.ReadChar('-')) return std::nullopt;
    const std::optional<int64_t> day = reader.ReadNumber(2, 2);
    if (!day || !reader.ReadChar('T')) return std::nullopt;
    std::optional<timetext::ClockFields> clock = reader.ReadClock(timetext::ClockForm::Exact);
    if (!clock || !reader.ReadChar('.')) return std::nullopt;
    const std::optional<int64_t> fraction = reader.ReadNumber(7, 7);
    if (!fraction) return std::nullopt;
    // Seven digits of a second count 100-nanosecond units, so the number is already in ticks and
    // needs no scaling.
    clock->fractionTicks = *fraction;

    DateTimeKind kind = DateTimeKind::Unspecified;
    int64_t offsetTicks = 0;
    if (reader.ReadChar('Z')) {
        kind = DateTimeKind::Utc;
    } else if (reader.Peek('+') || reader.Peek('-')) {
        const bool negative = reader.ReadChar('-');
        reader.ReadChar('+');
        const std::optional<int64_t> offsetHours = reader.ReadNumber(2, 2);
        if (!offsetHours || !reader.ReadChar(':')) return std::nullopt;
        const std::optional<int64_t> offsetMinutes = reader.ReadNumber(2, 2);
        if (!offsetMinutes || *offsetHours > 14 || *offsetMinutes > 59) return std::nullopt;
        offsetTicks = *offsetHours * TimeSpan::TICKS_PER_HOUR + *offsetMinutes * TimeSpan::TICKS_PER_MINUTE;
        if (negative) offsetTicks = -offsetTicks;
        kind = DateTimeKind::Local;
    }
    if (!reader.AtEnd()) return std::nullopt;
    const std::optional<DateTime> written = FromFields(*year, *month, *day, *clock, kind);
    // Utc and Unspecified values are complete here. A Local one still shows the clock of the
    // offset in the text, which need not be the current local offset.
    if (!written || kind != DateTimeKind::Local) return written;
    // Goes through UTC to the process-wide offset: 13:05:09 with +02:00 is 11:05:09 UTC, and that
    // is also the local result while the offset is zero. The range is tested here so that a time
    // pushed outside the calendar gives nullopt instead of an exception from the constructor.
    const int64_t utcTicks = written->_ticks - offsetTicks;
    if (utcTicks < 0 || utcTicks > MAX_TICKS) return std::nullopt;
    return DateTime(utcTicks, DateTimeKind::Utc).ToLocalTime();
}

std::optional<DateTime> DateTime::ParseRfc1123(std::string_view text) {
    timetext::Reader reader(text);
    const std::optional<int> weekday = reader.ReadName(DAY_NAMES);
    if (!weekday || !reader.ReadLiteral(", ")) return std::nullopt;
    const std::optional<int64_t> day = reader.ReadNumber(2, 2);
    if (!day || !reader.ReadChar(' ')) return std::nullopt;
    const std::optional<int> month = reader.ReadName(MONTH_NAMES);
    if (!month || !reader.ReadChar(' ')) return std::nullopt;
    const std::optional<int64_t> year = reader.ReadNumber(4, 4);
    if (!year || !reader.ReadChar(' ')) return std::nullopt;
    const std::optional<timetext::ClockFields> clock = reader.ReadClock(timetext::ClockForm::Exact);
    if (!clock || !reader.ReadLiteral(" GMT") || !reader.AtEnd()) return std::nullopt;
    const std::optional<DateTime> parsed = FromFields(*year, *month + 1, *day, *clock, DateTimeKind::Utc);
    // The weekday is redundant, so it serves as a check: "Sun, 15 Jun 2024" fails because the date
    // gives Saturday, 6 against 0.
    if (!parsed || static_cast<int>(parsed->DayOfWeek()) != *weekday) return std::nullopt;
    return parsed;
}

}  // namespace engine
