#pragma once

#include "utilities/json/JsonNode.h"
#include "utilities/json/JsonTextReader.h"

// Builds JsonNode trees from the tokens of a JsonTextReader. Tokenizer errors reach the caller.
//
// The result is null unless a member value was stored into some object: an empty object, and an
// array without a stored object member anywhere inside, give null. A JSON null member is stored as
// the String "Null"; JSON null array elements are dropped. An empty nested object stays a None node.
// Not re-entrant: the flags below are process-wide.
namespace BraskEngine::JsonMapperLite {

// Set when the builder stored a member value into an object; reset by each ToObject.
inline bool _loadedAnything = false;
// When true the builder logs every token it handles.
inline bool DO_DEBUG = false;

JsonNodePtr ToObject(JsonTextReader& reader);
JsonNodePtr ParseObject(JsonTextReader& reader);
void parseArray(JsonTextReader& reader, JsonNodePtr& arrayRoot);

}  // namespace BraskEngine::JsonMapperLite
