/*
 * Hands the reader to JsonMapperLite and returns its result unchanged.
 */
#include "utilities/json/JsonMapper.h"

#include "utilities/json/JsonMapperLite.h"

namespace BraskEngine::JsonMapper {

JsonNodePtr ToObject(JsonTextReader& reader) { return JsonMapperLite::ToObject(reader); }

}  // namespace BraskEngine::JsonMapper
