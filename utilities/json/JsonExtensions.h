#pragma once

#include "utilities/data/IDataPathReadOnly.h"
#include "utilities/json/JsonNode.h"

#include <span>
#include <string>
#include <string_view>

// Loading JSON texts and finding nodes in them. Keyed lookups follow the document model: a None node
// becomes an empty Object, and an Array or scalar node throws engine::InvalidOperationError, which
// these helpers let through (the data-path TryGet tests kinds first and logs instead).
namespace BraskEngine::Extensions {

inline constexpr std::string_view LOG_TAG = "[JsonExtensions] ";

// The tree of a JSON text, or null: for an empty text at once, and for a text that does not read, with
// the error "[JsonExtensions] LoadJson: Exception:\n" and the error's type, message and position.
JsonNodePtr LoadJson(std::string_view text);

// The member with that key (null when the node is null, the key is absent or holds null).
JsonNodePtr TryGet(const JsonNodePtr& node, std::string_view key);
// As above, but null unless the member has that kind.
JsonNodePtr TryGet(const JsonNodePtr& node, std::string_view key, JsonNodeType kind);
// The node at a data path: index steps need an Array, name steps an Object; a wrong kind logs
// "[JsonExtensions] TryGet: Current data is not array: " (or "... not object: ") and the kind.
JsonNodePtr TryGet(const JsonNodePtr& node, const IDataPathReadOnly& path);
JsonNodePtr TryGet(const JsonNodePtr& node, const IDataPathReadOnly& path, JsonNodeType kind);

// The node at a "." or "/" separated key path (every part is a key, never an index; empty parts
// are empty keys).
JsonNodePtr JsonAtPath(const JsonNodePtr& root, std::string_view path);
JsonNodePtr JsonAtPath(const JsonNodePtr& root, std::span<const std::string> parts, size_t startIndex);

}  // namespace BraskEngine::Extensions
