/*
 * Copies, overlays, searches, prunes and dumps trees of shared nodes. DeepCopyJson carries the
 * merging: both merge functions put copies of objB's nodes into the target, so later edits to one
 * tree do not reach the other, while AddChildren stores the same nodes in both. The
 * FindObjectArrayElement overloads differ only in their id test and leave the array check and the
 * loop to FindArrayElement. Nothing here keeps state between calls.
 */
#include "utilities/json/JsonTreeOperations.h"

#include "utilities/json/JsonArguments.h"
#include "utilities/json/JsonExtensions.h"
#include "utilities/json/JsonTextWriter.h"
#include "utilities/json/JsonTypedReads.h"

#include "engine/core/Errors.h"

namespace BraskEngine::Extensions {

namespace {

// Null counts as "not an Object", so callers can test and branch without a null check of their
// own.
bool IsObject(const JsonNodePtr& node) { return node && node->IsObject(); }

}  // namespace

// Recurses through Objects and Arrays and builds new scalars from their values. A node that the
// source holds in two places becomes two separate copies, so sharing inside the source is not
// kept.
JsonNodePtr DeepCopyJson(const JsonNodePtr& src) {
    if (!src) return nullptr;
    switch (src->Kind()) {
        case JsonNodeType::None: return JsonNode::Make();
        case JsonNodeType::Object: {
            auto copy = JsonNode::Make(JsonNodeType::Object);
            for (const JsonMember& member : src->Members()) copy->Set(member.key, DeepCopyJson(member.value));
            return copy;
        }
        case JsonNodeType::Array: {
            auto copy = JsonNode::Make(JsonNodeType::Array);
            for (const JsonNodePtr& element : src->Elements()) copy->Add(DeepCopyJson(element));
            return copy;
        }
        case JsonNodeType::String: return JsonNode::Make(src->StringValue());
        case JsonNodeType::Int: return JsonNode::Make(src->IntValue());
        case JsonNodeType::Long: return JsonNode::Make(src->LongValue());
        case JsonNodeType::Double: return JsonNode::Make(src->DoubleValue());
        case JsonNodeType::Boolean: return JsonNode::Make(src->BooleanValue());
    }
    // The switch has no default: a newly added kind would be copied as null here until it gets its
    // own case.
    return nullptr;
}

JsonNodePtr MergeJsonObjects(const JsonNodePtr& objA, const JsonNodePtr& objB) {
    if (IsObject(objA)) {
        // The overlay works in place, so objA is copied first to stay unchanged.
        JsonNodePtr result = DeepCopyJson(objA);
        if (IsObject(objB)) MergeJsonObjectChildren(result, objB);
        return result;
    }
    if (IsObject(objB)) return DeepCopyJson(objB);
    return JsonNode::Make(JsonNodeType::Object);
}

// Recurses only where both sides hold an Object under the same key. With {"a":{"x":1,"y":2}} in
// objA and {"a":{"y":3},"b":4} in objB, objA ends as {"a":{"x":1,"y":3},"b":4}.
bool MergeJsonObjectChildren(const JsonNodePtr& objA, const JsonNodePtr& objB) {
    if (!IsObject(objA) || !IsObject(objB)) return false;
    for (const JsonMember& member : objB->Members()) {
        if (IsObject(member.value)) {
            const JsonNodePtr target = TryGet(objA, member.key);
            if (IsObject(target)) {
                MergeJsonObjectChildren(target, member.value);
                continue;
            }
        }
        // Reached when objB's value is not an Object or objA has no Object to merge it into. A
        // null value is passed on to Set as well, not skipped.
        objA->Set(member.key, DeepCopyJson(member.value));
    }
    return true;
}

void AddChildren(const JsonNodePtr& data, const JsonNodePtr& root) {
    RequireJsonNode(data, "data");
    RequireJsonNode(root, "root");
    for (const JsonMember& member : root->Members()) data->Set(member.key, member.value);
}

void Enumerate(const JsonNodePtr& data, const JsonMemberAction& action) {
    RequireJsonNode(data, "data");
    if (!action) throw engine::NullReferenceError("[JsonExtensions] action is required");
    const JsonMemberList& members = data->Members();
    // Walks by index and reads the size again at each step, so no iterator is held across the call
    // to the action.
    for (size_t i = 0; i < members.size(); ++i) action(members[i].key, members[i].value);
}

void TryRemove(const JsonNodePtr& thisData, std::string_view key) {
    if (IsObject(thisData)) thisData->Remove(key);
}

void TryRemove(const JsonNodePtr& thisData, const JsonNodePtr& childData) {
    if (!thisData || (!thisData->IsArray() && !thisData->IsObject())) return;
    for (size_t i = 0; i < thisData->Count(); ++i) {
        // Compares node identity, so another node with equal content does not match.
        if (thisData->At(i) == childData) {
            thisData->RemoveAt(i);
            // Stops at once, because after the removal index i no longer names the entry just
            // tested.
            return;
        }
    }
}

// An empty predicate gives null, unlike Enumerate, which throws. Null can also mean that the
// predicate accepted a null element.
JsonNodePtr FindArrayElement(const JsonNodePtr& arrayData, const JsonNodePredicate& matchElement) {
    if (!arrayData || !arrayData->IsArray() || !matchElement) return nullptr;
    for (const JsonNodePtr& element : arrayData->Elements()) {
        if (matchElement(element)) return element;
    }
    return nullptr;
}

JsonNodePtr FindObjectArrayElement(const JsonNodePtr& arrayData, std::string_view elementIdKey,
                                   const JsonNodePredicate& matchElementId) {
    // Checked here because the lambda below is itself never empty, so FindArrayElement could not
    // notice the missing predicate.
    if (!matchElementId) return nullptr;
    return FindArrayElement(arrayData, [elementIdKey, &matchElementId](const JsonNodePtr& element) {
        if (!IsObject(element)) return false;
        const JsonNodePtr id = TryGet(element, elementIdKey);
        return id && matchElementId(id);
    });
}

JsonNodePtr FindObjectArrayElement(const JsonNodePtr& arrayData, std::string_view elementIdKey,
                                   std::string_view elementId) {
    return FindArrayElement(arrayData, [elementIdKey, elementId](const JsonNodePtr& element) {
        std::string id;
        // With allowNonString false, an Int member 7 does not match the id "7".
        return IsObject(element) && TryGetStringChildValue(element, elementIdKey, id, false) && id == elementId;
    });
}

JsonNodePtr FindObjectArrayElement(const JsonNodePtr& arrayData, std::string_view elementIdKey, int32_t elementId) {
    return FindArrayElement(arrayData, [elementIdKey, elementId](const JsonNodePtr& element) {
        int32_t id = 0;
        // The flags admit Doubles and texts but not Booleans: 7.9 and "7" both match the id 7,
        // while true does not match 1.
        return IsObject(element) && TryGetIntChildValue(element, elementIdKey, id, true, true, false) &&
               id == elementId;
    });
}

std::string PrettyPrint(const JsonNodePtr& data) {
    RequireJsonNode(data, "data");
    JsonTextWriter writer;
    writer.SetPrettyPrint(true);
    data->ToJson(writer);
    return writer.TakeText();
}

std::string ToDebug(const JsonNodePtr& data, const char* title) {
    std::string text;
    if (title != nullptr) {
        text += title;
        text += ":\n";
    }
    DebugJson(data, text);
    return text;
}

// Writes a node's own line before those of its children. Neither member keys nor depth appear in
// the dump.
void DebugJson(const JsonNodePtr& node, std::string& writer) {
    RequireJsonNode(node, "node");
    const std::string_view kind = engine::EnumName(node->Kind());
    // The guard keeps the unsigned subtraction from wrapping round for names longer than 14. A
    // six-letter name gets 8 spaces.
    if (kind.size() < 14) writer.append(14 - kind.size(), ' ');
    writer += kind;
    writer += '\n';
    if (node->IsArray()) {
        for (const JsonNodePtr& element : node->Elements()) DebugJson(element, writer);
    } else if (node->IsObject()) {
        for (const JsonMember& member : node->Members()) DebugJson(member.value, writer);
    }
}

}  // namespace BraskEngine::Extensions
