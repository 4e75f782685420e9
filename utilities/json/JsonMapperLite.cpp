#include "utilities/json/JsonMapperLite.h"

#include "engine/core/Log.h"

#include <deque>
#include <string>
#include <vector>

namespace BraskEngine::JsonMapperLite {

namespace {

void Debug(std::string_view text) {
    if (DO_DEBUG) engine::Log::Info(text);
}

// The debug text in front of a scalar's value, by its kind, as a member or as an array element.
std::string_view DebugPrefix(JsonNodeType kind, bool inArray) {
    switch (kind) {
        case JsonNodeType::Int: return inArray ? "JsonMapperLite: Array int found [" : "JsonMapperLite: Int found [";
        case JsonNodeType::Long: return inArray ? "JsonMapperLite: Array long found [" : "JsonMapperLite: Long found [";
        case JsonNodeType::Double:
            return inArray ? "JsonMapperLite: Array double found [" : "JsonMapperLite: Double found [";
        case JsonNodeType::Boolean:
            return inArray ? "JsonMapperLite: Array bool found [" : "JsonMapperLite: Boolean found [";
        default: return inArray ? "JsonMapperLite: Array string found [" : "JsonMapperLite: String found [";
    }
}

// A new node holding the value of the reader's scalar token, with its debug text, or null for any
// other token.
JsonNodePtr ScalarNode(JsonTextReader& reader, bool inArray) {
    JsonNodePtr value;
    switch (reader.Token()) {
        case JsonTextToken::Int: value = JsonNode::Make(reader.IntValue()); break;
        case JsonTextToken::Long: value = JsonNode::Make(reader.LongValue()); break;
        case JsonTextToken::Double: value = JsonNode::Make(reader.DoubleValue()); break;
        case JsonTextToken::String: value = JsonNode::Make(reader.StringValue()); break;
        case JsonTextToken::Boolean: value = JsonNode::Make(reader.BooleanValue()); break;
        default: return nullptr;
    }
    if (DO_DEBUG) engine::Log::Info(std::string(DebugPrefix(value->Kind(), inArray)) + value->ToString() + "]");
    return value;
}

struct PendingMember {
    std::string_view key;
    JsonNodePtr value;
};

// This call's part of the member stack that the nested ParseObject calls of a thread share, so that an
// object's storage is sized once. Keys view the input text, or a copy kept here when the key had escapes
// (the reader reuses its buffer for those). Whatever is left is dropped when the call ends, also when
// the tokenizer throws.
class PendingMembers {
public:
    PendingMembers() : _stacks(Stacks()), _first(_stacks.members.size()), _firstKey(_stacks.escapedKeys.size()) {}
    ~PendingMembers() {
        _stacks.members.resize(_first);
        _stacks.escapedKeys.resize(_firstKey);
    }
    PendingMembers(const PendingMembers&) = delete;
    PendingMembers& operator=(const PendingMembers&) = delete;

    // The current token's text as a key that stays valid until this call ends.
    std::string_view KeepKey(const JsonTextReader& reader) const {
        if (reader.StringValueInInput()) return reader.StringValue();
        return _stacks.escapedKeys.emplace_back(reader.StringValue());
    }

    void Add(std::string_view key, JsonNodePtr value) const { _stacks.members.push_back({key, std::move(value)}); }

    // Stores the members in order, as JsonNode::Set does.
    void StoreInto(JsonNode& node) const {
        std::vector<PendingMember>& members = _stacks.members;
        if (members.size() == _first) return;
        node.ReserveMembers(members.size() - _first);
        for (size_t i = _first; i < members.size(); ++i) node.Set(members[i].key, std::move(members[i].value));
    }

private:
    struct Shared {
        std::vector<PendingMember> members;
        std::deque<std::string> escapedKeys;  // a deque keeps its elements in place as it grows
    };

    static Shared& Stacks() {
        thread_local Shared stacks;
        return stacks;
    }

    Shared& _stacks;
    size_t _first;
    size_t _firstKey;
};

}  // namespace

JsonNodePtr ToObject(JsonTextReader& reader) {
    _loadedAnything = false;
    JsonNodePtr result;
    while (reader.Read()) {
        switch (reader.Token()) {
            case JsonTextToken::ObjectStart:
                Debug("JsonMapperLite: Json checked and started with a Object.");
                result = ParseObject(reader);
                break;
            case JsonTextToken::ArrayStart:
                Debug("JsonMapperLite: Json checked and started with a Array.");
                parseArray(reader, result);
                break;
            case JsonTextToken::ObjectEnd: break;
            default:
                engine::Log::Error("[JsonMapperLite] Unexpected token while reading the document: " +
                                   std::string(engine::EnumName(reader.Token())));
                return nullptr;
        }
    }
    return _loadedAnything ? result : nullptr;
}

JsonNodePtr ParseObject(JsonTextReader& reader) {
    const PendingMembers pending;
    auto node = JsonNode::Make();
    std::string_view key;
    while (reader.Read()) {
        const JsonTextToken token = reader.Token();
        switch (token) {
            case JsonTextToken::PropertyName:
                key = pending.KeepKey(reader);
                if (DO_DEBUG) engine::Log::Info("JsonMapperLite: Property name found [" + std::string(key) + "]");
                continue;
            case JsonTextToken::ObjectEnd:
                Debug("JsonMapperLite: Object Ended");
                pending.StoreInto(*node);
                return node;
            case JsonTextToken::ObjectStart:
                Debug("JsonMapperLite: Object Started");
                pending.Add(key, ParseObject(reader));
                break;
            case JsonTextToken::ArrayStart: {
                _loadedAnything = true;
                JsonNodePtr array = JsonNode::Make();
                parseArray(reader, array);
                pending.Add(key, std::move(array));
                continue;
            }
            case JsonTextToken::Null:
                pending.Add(key, JsonNode::Make("Null"));
                Debug("JsonMapperLite: String found [Null]");
                break;
            default: {
                JsonNodePtr value = ScalarNode(reader, false);
                if (!value) {
                    engine::Log::Warning("Unhandled Token: " + std::string(engine::EnumName(token)));
                    continue;
                }
                pending.Add(key, std::move(value));
                break;
            }
        }
        _loadedAnything = true;
    }
    pending.StoreInto(*node);
    return node;
}

void parseArray(JsonTextReader& reader, JsonNodePtr& arrayRoot) {
    if (!arrayRoot) arrayRoot = JsonNode::Make();
    arrayRoot->ClearToArray();
    Debug("JsonMapperLite: Array Started");
    while (reader.Read()) {
        switch (reader.Token()) {
            case JsonTextToken::ArrayEnd: Debug("JsonMapperLite: Array Ended"); return;
            case JsonTextToken::ObjectStart:
                Debug("JsonMapperLite: Array Object Started");
                arrayRoot->Add(ParseObject(reader));
                break;
            case JsonTextToken::ArrayStart: {
                JsonNodePtr array = JsonNode::Make();
                parseArray(reader, array);
                arrayRoot->Add(std::move(array));
                break;
            }
            default:
                // JSON null elements are dropped.
                if (JsonNodePtr value = ScalarNode(reader, true)) arrayRoot->Add(std::move(value));
                break;
        }
    }
}

}  // namespace BraskEngine::JsonMapperLite
