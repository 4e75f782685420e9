/*
 * Implements the shared conversions for numbers, times, addresses and scene objects. The two
 * DoubleToFormattedString overloads lean on each other: the one with a builder does the scaling
 * and appends the pieces, while the other lends it a local string and adds the closing tag. Their
 * magnitudes and suffixes are parallel tables, so entry k of one belongs to entry k of the other.
 */
#include "round/format/GlobalDefines.h"

#include "round/data/GameData.h"
#include "round/format/DisplayNumber.h"

#include "utilities/extensions/ExtensionMethods.h"

#include "engine/math/ColorHex.h"
#include "engine/runtime/Engine.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <limits>

namespace GameDefines {

namespace {

// 1000^k as the nearest doubles, so that every magnitude starts exactly at its power of ten.
constexpr std::array<double, GlobalDefines::VALUE_APPENDS_COUNT + 1> MAGNITUDES = {
    1e0,  1e3,  1e6,  1e9,  1e12, 1e15, 1e18, 1e21, 1e24, 1e27, 1e30, 1e33, 1e36,
    1e39, 1e42, 1e45, 1e48, 1e51, 1e54, 1e57, 1e60, 1e63, 1e66, 1e69, 1e72};

const std::array<std::string, GlobalDefines::VALUE_APPENDS_COUNT>& ValueAppends() {
    static const std::array<std::string, GlobalDefines::VALUE_APPENDS_COUNT> appends = {
        "",   "K",  "M",  "B",  "T",  "Q",  "aa", "ab", "ac", "ad", "ae", "af",
        "ag", "ah", "ai", "aj", "ak", "al", "am", "an", "ao", "ap", "aq", "ar"};
    return appends;
}

// Gives an empty string when no engine is running, which the address functions treat like an unset
// setting.
std::string Setting(const char* path) {
    const engine::Engine* engine = engine::Engine::TryCurrent();
    return engine != nullptr ? engine->Settings().GetString(path) : std::string();
}

// At least two digits, the sign in front: 7 -> "07", -7 -> "-07".
std::string TwoDigits(int value) {
    if (value < 0) return "-" + TwoDigits(-value);
    std::array<char, 16> text{};
    std::snprintf(text.data(), text.size(), "%02d", value);
    return text.data();
}

}  // namespace

// The index is checked by at(): k outside 0 to 23 throws std::out_of_range, and a negative k
// becomes a huge index and throws too.
const std::string& GlobalDefines::ValueAppend(int k) { return ValueAppends().at(static_cast<size_t>(k)); }

std::string GlobalDefines::DoubleToFormattedString(double value, engine::Color valueColour) {
    std::string text;
    // A returned value is a finished text such as "UNKNOWN" and needs no closing tag; no value
    // means that the pieces are in `text`.
    if (std::optional<std::string> result = DoubleToFormattedString(value, valueColour, &text)) return *result;
    return text + "</color>";
}

std::optional<std::string> GlobalDefines::DoubleToFormattedString(double value, engine::Color valueColour,
                                                                  std::string* sb) {
    // This does not loop: the other overload calls back with the address of its own string, which
    // is not null.
    if (sb == nullptr) return DoubleToFormattedString(value, valueColour);
    if (!GameData::_pInstance()) return "UNKNOWN";
    int k = 0;
    // For 1500 the first test fails against 1e3, k becomes 1, and 1500 < 1e6 stops the loop,
    // giving 1.5 and "K". The negated comparison also sends NaN through to "MAXIMUM". Negative
    // values stop at k = 0, whatever their size.
    while (!(value < MAGNITUDES[static_cast<size_t>(k) + 1])) {
        if (++k == VALUE_APPENDS_COUNT) return "MAXIMUM";
    }
    // Rounding comes after the magnitude is chosen, so 999999 is scaled to 999.999 and reads
    // "1000" with "K", not "1" with "M".
    const double scaled = value / MAGNITUDES[static_cast<size_t>(k)];
    *sb += value >= MAGNITUDES[1] ? DisplayNumber::UpToTwoDecimals(scaled) : DisplayNumber::Grouped(scaled);
    *sb += "<#" + engine::ToHexRGBA(valueColour) + ">" + ValueAppend(k);
    return std::nullopt;
}

std::string GlobalDefines::TimeSpanToFormattedString(engine::TimeSpan timeSpan, bool alwaysShowSeconds) {
    const int days = timeSpan.Days();
    const int hours = timeSpan.Hours();
    const int minutes = timeSpan.Minutes();
    // The leading space separates the seconds from what precedes them, and stays when nothing
    // does.
    const std::string seconds = " " + TwoDigits(timeSpan.Seconds()) + "s";
    // Hours are written even when zero once there are days: one day and five minutes reads "1d 0h
    // 05m".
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
    // NaN fails both range tests below and would reach the cast, which is undefined for it.
    if (std::isnan(value)) return 0;
    if (value >= MAX) return MAX;
    if (value <= MIN) return MIN;
    return static_cast<int>(value);
}

void GlobalDefines::SetImageAlpha(engine::Image* img, float alpha) {
    if (img != nullptr) ExtensionMethods::SetAlpha(*img, alpha);
}

std::string GlobalDefines::leaderboardURL() {
    const std::string base = Setting(WEB_BASE_URL_SETTING);
    // Returning early keeps a missing base address from yielding a bare path that looks like a
    // usable address.
    return base.empty() ? std::string() : base + "/api/actions.php";
}

std::string GlobalDefines::helpURL() { return Setting(HELP_URL_SETTING); }

void GlobalDefines::SetObjectActive(engine::GameObject* object, bool active) {
    if (object != nullptr && object->IsActiveSelf() != active) object->SetActive(active);
}

}  // namespace GameDefines
