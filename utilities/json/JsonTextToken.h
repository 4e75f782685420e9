/*
 * Lets the consumer of the reader branch on what was just read; None is the state before the first
 * token and again at the end.
 */
#pragma once

#include "engine/core/EnumNames.h"

namespace BraskEngine {

// The tokens of JsonTextReader.
enum class JsonTextToken {
    None = 0,
    ObjectStart = 1,
    PropertyName = 2,
    ObjectEnd = 3,
    ArrayStart = 4,
    ArrayEnd = 5,
    Int = 6,
    Long = 7,
    Double = 8,
    String = 9,
    Boolean = 10,
    Null = 11
};
ENGINE_ENUM_NAMES(JsonTextToken, None, ObjectStart, PropertyName, ObjectEnd, ArrayStart, ArrayEnd, Int, Long, Double,
                  String, Boolean, Null)

}  // namespace BraskEngine
