#pragma once

#include "utilities/json/JsonNode.h"

#include "engine/core/Delegate.h"

#include <cstdint>
#include <string>
#include <string_view>

// Copying, merging, walking, searching, pruning and dumping JsonNode trees.
namespace BraskEngine::Extensions {

using JsonNodePredicate = engine::Delegate<bool(const JsonNodePtr&)>;
using JsonMemberAction = engine::Delegate<void(const std::string&, const JsonNodePtr&)>;

// An independent copy (shares no node with the source); null stays null, None stays None.
JsonNodePtr DeepCopyJson(const JsonNodePtr& src);

// A new Object: a copy of objA overlaid with objB, key by key at every depth (arrays and scalars of
// objB replace what objA holds); a copy of objB when only it is an Object; else an empty Object.
JsonNodePtr MergeJsonObjects(const JsonNodePtr& objA, const JsonNodePtr& objB);
// Overlays objB onto objA in place; false, changing nothing, unless both are Objects.
bool MergeJsonObjectChildren(const JsonNodePtr& objA, const JsonNodePtr& objB);

// Stores every member of root into data, sharing the child nodes. Both are required.
void AddChildren(const JsonNodePtr& data, const JsonNodePtr& root);
// Calls the action with every member in member order. Both are required.
void Enumerate(const JsonNodePtr& data, const JsonMemberAction& action);

// Removes a member by key when thisData is an Object that has it.
void TryRemove(const JsonNodePtr& thisData, std::string_view key);
// Removes the first element (Array) or member (Object) that is the very node childData.
void TryRemove(const JsonNodePtr& thisData, const JsonNodePtr& childData);

// The first element of an Array the predicate accepts (null elements are offered too), or null.
JsonNodePtr FindArrayElement(const JsonNodePtr& arrayData, const JsonNodePredicate& matchElement);
// The first Object element whose non-null member elementIdKey the predicate accepts.
JsonNodePtr FindObjectArrayElement(const JsonNodePtr& arrayData, std::string_view elementIdKey,
                                   const JsonNodePredicate& matchElementId);
// The first Object element whose member elementIdKey is a String equal to elementId.
JsonNodePtr FindObjectArrayElement(const JsonNodePtr& arrayData, std::string_view elementIdKey,
                                   std::string_view elementId);
// The first Object element whose member elementIdKey reads as elementId (Doubles truncated, integer
// texts parsed).
JsonNodePtr FindObjectArrayElement(const JsonNodePtr& arrayData, std::string_view elementIdKey, int32_t elementId);

// The tree's JSON in the pretty form. The node is required.
std::string PrettyPrint(const JsonNodePtr& data);
// A dump of the tree's kinds, one line each, right-aligned in 14 characters, after the line
// title + ":" when a title is given.
std::string ToDebug(const JsonNodePtr& data, const char* title = nullptr);
// Appends that dump to the text. The tree must hold no null references.
void DebugJson(const JsonNodePtr& node, std::string& writer);

}  // namespace BraskEngine::Extensions
