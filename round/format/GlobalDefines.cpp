#include "round/format/GlobalDefines.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <limits>

namespace GameDefines {

namespace {

// At least two digits, the sign in front: 7 -> "07", -7 -> "-07".
std::string TwoDigits(int value) {
    if (value < 0) return "-" + TwoDigits(-value);
    std::array<char, 16> text{};
    std::snprintf(text.data(), text.size(), "%02d", value);
    return text.data();
}

}  // namespace

std::string GlobalDefines::TimeSpanToFormattedString(engine::TimeSpan timeSpan, bool alwaysShowSeconds) {
    const int days = timeSpan.Days();
    const int hours = timeSpan.Hours();
    const int minutes = timeSpan.Minutes();
    const std::string seconds = " " + TwoDigits(timeSpan.Seconds()) + "s";
    if (days > 0 || hours > 0) {
        std::string text = days > 0 ? std::to_string(days) + "d " : "";
        text += std::to_string(hours) + "h " + TwoDigits(minutes) + "m";
        return alwaysShowSeconds ? text + seconds : text;
    }
    return (minutes > 0 ? TwoDigits(minutes) + "m" : "") + seconds;
}

int GlobalDefines::ulongToInt(uint64_t value) {
    constexpr int MAX = std::numeric_limits<int>::max();
    return value < static_cast<uint64_t>(MAX) ? static_cast<int>(value) : MAX;
}

int GlobalDefines::DoubleToInt(double value) {
    constexpr int MAX = std::numeric_limits<int>::max();
    constexpr int MIN = std::numeric_limits<int>::min();
    if (std::isnan(value)) return 0;
    if (value >= MAX) return MAX;
    if (value <= MIN) return MIN;
    return static_cast<int>(value);
}

}  // namespace GameDefines
