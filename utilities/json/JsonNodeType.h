#pragma once

#include "engine/core/EnumNames.h"

namespace BraskEngine {

// The kind of a JsonNode. The names are also the texts printed wherever a kind is logged or dumped.
enum class JsonNodeType { None = 0, Object = 1, Array = 2, String = 3, Int = 4, Long = 5, Double = 6, Boolean = 7 };
ENGINE_ENUM_NAMES(JsonNodeType, None, Object, Array, String, Int, Long, Double, Boolean)

}  // namespace BraskEngine
