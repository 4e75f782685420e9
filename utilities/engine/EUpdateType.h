#pragma once

#include "engine/core/EnumNames.h"

namespace BraskEngine {

// Which engine pass moves a component: the per-frame step, the fixed step, the late step, or none (its
// owner moves it).
enum class EUpdateType { UPDATE = 0, FIXED_UPDATE = 1, LATE_UPDATE = 2, MANUAL = 3 };
ENGINE_ENUM_NAMES(EUpdateType, UPDATE, FIXED_UPDATE, LATE_UPDATE, MANUAL)

}  // namespace BraskEngine
