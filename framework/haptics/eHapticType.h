#pragma once

#include "engine/core/EnumNames.h"

namespace BraskEngine {

// The kinds of haptic feedback the game asks for.
enum class eHapticType {
    SELECTION = 0,
    SUCCESS = 1,
    WARNING = 2,
    FAILURE = 3,
    LIGHT_IMPACT = 4,
    MEDIUM_IMPACT = 5,
    HEAVY_IMPACT = 6
};
ENGINE_ENUM_NAMES(eHapticType, SELECTION, SUCCESS, WARNING, FAILURE, LIGHT_IMPACT, MEDIUM_IMPACT, HEAVY_IMPACT)

}  // namespace BraskEngine
