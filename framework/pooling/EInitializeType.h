#pragma once

#include "engine/core/EnumNames.h"

namespace BraskEngine {

// When a component initialises itself: at its creation, when first enabled (before its first frame
// step), only when its owner asks, or as a step of the start-up job graph.
enum class EInitializeType { AWAKE = 0, START = 1, MANUAL = 2, INIT_FACADE = 3 };
ENGINE_ENUM_NAMES(EInitializeType, AWAKE, START, MANUAL, INIT_FACADE)

}  // namespace BraskEngine
