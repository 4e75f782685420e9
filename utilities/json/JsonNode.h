#pragma once

#include "utilities/json/JsonMembers.h"
#include "utilities/json/JsonNodePool.h"
#include "utilities/json/JsonNodeType.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace BraskEngine {

class JsonNode;
class JsonTextWriter;

// Nodes are shared by reference; a null pointer is "no node". Make them with JsonNode::Make.
using JsonNodePtr = std::shared_ptr<JsonNode>;
using JsonElementList = std::vector<JsonNodePtr, JsonNodeAllocator<JsonNodePtr>>;

// One node of a JSON tree. A None node becomes an empty Object at its first keyed access (Has, Get,
// Set, Remove, Members) and an empty Array at its first Add. Misuse throws engine::InvalidOperationError:
// keyed access to an Array or scalar ("not a dictionary"), Add to an Object or scalar ("not a list"),
// Count or At on None or a scalar ("not a collection"); an index outside the collection throws
// engine::ArgumentOutOfRangeError and Get of an absent key engine::ArgumentError.
class JsonNode {
public:
    JsonNode() = default;
    // An empty Object or Array, an empty String, a zero number, false, or None.
    explicit JsonNode(JsonNodeType kind);
    explicit JsonNode(std::string value) : _value(std::move(value)) {}
    explicit JsonNode(std::string_view value) : _value(std::in_place_type<std::string>, value) {}
    explicit JsonNode(const char* value) : _value(std::in_place_type<std::string>, value) {}
    explicit JsonNode(int32_t value) : _value(value) {}
    explicit JsonNode(int64_t value) : _value(value) {}
    explicit JsonNode(double value) : _value(value) {}
    explicit JsonNode(bool value) : _value(value) {}

    // A new shared node from the node pool, with any of the constructors' arguments:
    //   JsonNode::Make(JsonNodeType::Object), JsonNode::Make(5), JsonNode::Make("text")
    template <class... Args>
    static JsonNodePtr Make(Args&&... args) {
        return std::allocate_shared<JsonNode>(JsonNodeAllocator<JsonNode>{}, std::forward<Args>(args)...);
    }

    JsonNodeType Kind() const { return static_cast<JsonNodeType>(_value.index()); }
    bool IsObject() const { return Kind() == JsonNodeType::Object; }
    bool IsArray() const { return Kind() == JsonNodeType::Array; }
    bool IsString() const { return Kind() == JsonNodeType::String; }
    bool IsInt() const { return Kind() == JsonNodeType::Int; }
    bool IsLong() const { return Kind() == JsonNodeType::Long; }
    bool IsDouble() const { return Kind() == JsonNodeType::Double; }
    bool IsBoolean() const { return Kind() == JsonNodeType::Boolean; }

    // The payload of a scalar; another kind throws engine::InvalidOperationError.
    const std::string& StringValue() const;
    int32_t IntValue() const;
    int64_t LongValue() const;
    double DoubleValue() const;
    bool BooleanValue() const;

    // Keyed access (objects). Keys are exact, case-sensitive texts.
    bool Has(std::string_view key);
    const JsonNodePtr& Get(std::string_view key);
    // Replaces the value of an existing key in place (the key keeps its position) or appends the key.
    void Set(std::string_view key, JsonNodePtr value);
    // Makes room for `count` members in all.
    void ReserveMembers(size_t count);
    // Removes the member; answers whether the key was there.
    bool Remove(std::string_view key);
    const JsonMemberList& Members();

    // Collections: an Object counts and indexes its members' values in member order.
    size_t Count() const;
    const JsonNodePtr& At(size_t index) const;
    void RemoveAt(size_t index);

    // Lists.
    void Add(JsonNodePtr element);
    const JsonElementList& Elements() const;
    // Makes the node an empty Array: a None node becomes one, an Array is emptied.
    void ClearToArray();

    // The text form: a String's text, decimal digits, the general 15-digit form of a Double,
    // "True"/"False", and a placeholder naming the kind for Object, Array and None (never JSON).
    std::string ToString() const;

    // Writes the tree with validation switched off for the duration; None nodes are written as
    // empty objects and null references as null.
    void ToJson(JsonTextWriter& writer) const;

private:
    template <class T>
    const T& Payload(JsonNodeType kind) const {
        if (Kind() != kind) Refuse("not a " + std::string(engine::EnumName(kind)));
        return std::get<T>(_value);
    }
    JsonMembers& ObjectMembers();
    [[noreturn]] void Refuse(std::string_view what) const;
    static void WriteNode(JsonTextWriter& writer, const JsonNode* node);

    // The alternatives follow JsonNodeType, so that the index is the kind.
    std::variant<std::monostate, JsonMembers, JsonElementList, std::string, int32_t, int64_t, double, bool> _value;
};

}  // namespace BraskEngine
