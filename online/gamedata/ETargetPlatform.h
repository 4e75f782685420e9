/*
 * Numbers the target platforms and pairs each with its name as text.
 */
#pragma once

#include "engine/core/EnumNames.h"

#include <array>
#include <string_view>
#include <utility>

namespace BraskEngine {

// The framework's target platforms; NULL is NULL_PLATFORM here (the preprocessor owns NULL).
enum class ETargetPlatform {
    // The values are written out, so reordering the lines does not change a platform's number.
    NULL_PLATFORM = 0,
    STANDALONE = 1,
    ANDROID = 2,
    IOS = 3,
    WEBPLAYER = 4,
    WEBGL = 5,
    WSA = 6,
    TVOS = 7,
    SWITCH = 8
};
// The pointer is never read; its type alone selects this overload. The table is kept by hand, so a
// new platform needs an entry here too.
[[maybe_unused]] constexpr auto EngineEnumNameTable(const ETargetPlatform*) {
    using Entry = std::pair<ETargetPlatform, std::string_view>;
    return std::array{Entry{ETargetPlatform::NULL_PLATFORM, "NULL"},
                      Entry{ETargetPlatform::STANDALONE, "STANDALONE"},
                      Entry{ETargetPlatform::ANDROID, "ANDROID"},
                      Entry{ETargetPlatform::IOS, "IOS"},
                      Entry{ETargetPlatform::WEBPLAYER, "WEBPLAYER"},
                      Entry{ETargetPlatform::WEBGL, "WEBGL"},
                      Entry{ETargetPlatform::WSA, "WSA"},
                      Entry{ETargetPlatform::TVOS, "TVOS"},
                      Entry{ETargetPlatform::SWITCH, "SWITCH"}};
}

}  // namespace BraskEngine
