#pragma once

#include "utilities/json/JsonNode.h"

#include "engine/core/Errors.h"

#include <string>

namespace BraskEngine {

// Throws engine::NullReferenceError when a required node argument is null.
inline void RequireJsonNode(const JsonNodePtr& node, const char* argumentName) {
    if (!node) throw engine::NullReferenceError(std::string("[JsonExtensions] ") + argumentName + " is required");
}

}  // namespace BraskEngine
