#pragma once

#include "engine/time/TimeSpan.h"

#include <cstdint>
#include <string>

namespace GameDefines {

// The game's small shared conversions: the short time-span format of countdowns and clamped
// conversions to int.
class GlobalDefines {
public:
    // "1d 2h 05m", "3h 00m", "04m 07s", " 07s"; seconds follow days and hours only when asked.
    static std::string TimeSpanToFormattedString(engine::TimeSpan timeSpan, bool alwaysShowSeconds);

    // The value, saturated at 2147483647.
    static int ulongToInt(uint64_t value);
    // The value cut towards zero, saturated at both ends of int; NaN gives 0.
    static int DoubleToInt(double value);
};

}  // namespace GameDefines
