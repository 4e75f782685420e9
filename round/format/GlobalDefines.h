#pragma once

#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/time/TimeSpan.h"

#include <cstdint>
#include <optional>
#include <string>

namespace engine {
class Image;
}

namespace GameDefines {

// The game's small shared conversions: the short number format of scores and currencies with a coloured
// magnitude suffix, the short time-span format of countdowns, clamped conversions to int and a null-safe
// activation of scene objects and alpha of pictures, and the game's two addresses.
class GlobalDefines {
public:
    // Suffix k stands for values of 1000^k and above.
    static constexpr int VALUE_APPENDS_COUNT = 24;
    static const std::string& ValueAppend(int k);

    // The value scaled to its magnitude, "0.##" from 1000 up and "N0" below, followed by the suffix in
    // the colour as rich text: 1500 in cyan reads "1.5<#00FFFFFF>K</color>". "UNKNOWN" without design
    // data, "MAXIMUM" from 1000^24 up.
    static std::string DoubleToFormattedString(double value, engine::Color valueColour);
    // The same pieces appended to the text builder `sb` without the closing tag ("1.5<#00FFFFFF>K") and no
    // result; without a builder, the text above. "UNKNOWN" and "MAXIMUM" are results, never appended.
    static std::optional<std::string> DoubleToFormattedString(double value, engine::Color valueColour, std::string* sb);

    // "1d 2h 05m", "3h 00m", "04m 07s", " 07s"; seconds follow days and hours only when asked.
    static std::string TimeSpanToFormattedString(engine::TimeSpan timeSpan, bool alwaysShowSeconds);

    // The value, saturated at 2147483647.
    static int ulongToInt(uint64_t value);
    // The value cut towards zero, saturated at both ends of int; NaN gives 0.
    static int DoubleToInt(double value);

    // Replaces only the alpha of the picture's colour, when the picture exists and the alpha differs.
    static void SetImageAlpha(engine::Image* img, float alpha);
    // Sets the object's own active flag when the object exists and the flag differs.
    static void SetObjectActive(engine::GameObject* object, bool active);

    // The settings that hold the game's addresses: the web service's base address (scheme and host) and the
    // platform's help page.
    static constexpr const char* WEB_BASE_URL_SETTING = "web.baseUrl";
    static constexpr const char* HELP_URL_SETTING = "web.helpUrl";
    // The game's web API: the web service's base address + "/api/actions.php"; empty without the setting.
    static std::string leaderboardURL();
    // The platform's public help page; empty without the setting.
    static std::string helpURL();
};

}  // namespace GameDefines
