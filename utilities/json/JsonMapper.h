#pragma once

#include "utilities/json/JsonNode.h"
#include "utilities/json/JsonTextReader.h"

namespace BraskEngine::JsonMapper {

// The tree of the text the reader was made over (see JsonMapperLite); a JsonException of the
// tokenizer reaches the caller.
JsonNodePtr ToObject(JsonTextReader& reader);

}  // namespace BraskEngine::JsonMapper
