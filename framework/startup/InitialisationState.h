#pragma once

#include "engine/core/EnumNames.h"

namespace BraskEngine {

// The states of a start-up step.
enum class InitialisationState { WAITING_TO_START = 0, INITIALISING = 1, FINISHED = 2 };
ENGINE_ENUM_NAMES(InitialisationState, WAITING_TO_START, INITIALISING, FINISHED)

}  // namespace BraskEngine
