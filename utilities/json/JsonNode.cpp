/*
 * Implements a JSON tree node as a variant whose active alternative is its kind. Keyed calls go
 * through ObjectMembers, which turns a None node into an Object, while Add and ClearToArray turn
 * one into an Array; once set, the kind does not change through these calls. Accessors that meet
 * the wrong kind end in Refuse, which throws. ToJson walks the tree recursively and feeds a
 * JsonTextWriter.
 */
#include "utilities/json/JsonNode.h"

#include "utilities/json/JsonTextWriter.h"

#include "engine/core/Errors.h"
#include "engine/text/InvariantText.h"

namespace BraskEngine {

namespace {

// Restores a writer's validation flag when the tree has been written (or writing failed).
class ValidationOff {
public:
    // The old flag is read before it is switched off, so a writer that was already not validating
    // stays that way afterwards.
    explicit ValidationOff(JsonTextWriter& writer) : _writer(writer), _was(writer.IsValidating()) {
        _writer.SetValidate(false);
    }
    ~ValidationOff() { _writer.SetValidate(_was); }
    ValidationOff(const ValidationOff&) = delete;
    ValidationOff& operator=(const ValidationOff&) = delete;

private:
    JsonTextWriter& _writer;
    bool _was;
};

}  // namespace

// Kind() is the variant's index, so each case has to emplace the alternative standing at its own
// kind's position.
JsonNode::JsonNode(JsonNodeType kind) {
    switch (kind) {
        case JsonNodeType::None: break;
        case JsonNodeType::Object: _value.emplace<JsonMembers>(); break;
        case JsonNodeType::Array: _value.emplace<JsonElementList>(); break;
        case JsonNodeType::String: _value.emplace<std::string>(); break;
        case JsonNodeType::Int: _value.emplace<int32_t>(0); break;
        case JsonNodeType::Long: _value.emplace<int64_t>(0); break;
        case JsonNodeType::Double: _value.emplace<double>(0.0); break;
        case JsonNodeType::Boolean: _value.emplace<bool>(false); break;
    }
}

// Never returns, which lets Count end on this call without a value and lets callers read the
// variant right after their check.
void JsonNode::Refuse(std::string_view what) const {
    throw engine::InvalidOperationError("JsonNode is " + std::string(what) + " (kind " +
                                        std::string(engine::EnumName(Kind())) + ")");
}

const std::string& JsonNode::StringValue() const { return Payload<std::string>(JsonNodeType::String); }
int32_t JsonNode::IntValue() const { return Payload<int32_t>(JsonNodeType::Int); }
int64_t JsonNode::LongValue() const { return Payload<int64_t>(JsonNodeType::Long); }
double JsonNode::DoubleValue() const { return Payload<double>(JsonNodeType::Double); }
bool JsonNode::BooleanValue() const { return Payload<bool>(JsonNodeType::Boolean); }

// The conversion happens for reads too: Has on a None node answers false but leaves an empty
// Object behind, which is why the keyed accessors are not const.
JsonMembers& JsonNode::ObjectMembers() {
    if (Kind() == JsonNodeType::None) _value.emplace<JsonMembers>();
    if (!IsObject()) Refuse("not a dictionary");
    return std::get<JsonMembers>(_value);
}

bool JsonNode::Has(std::string_view key) { return ObjectMembers().Find(key) != JsonMembers::NOT_FOUND; }

// The returned reference points into the member storage. Adding or removing members can invalidate
// it, so copy the pointer to keep the node across such changes.
const JsonNodePtr& JsonNode::Get(std::string_view key) {
    JsonMembers& members = ObjectMembers();
    const size_t position = members.Find(key);
    if (position == JsonMembers::NOT_FOUND) throw engine::ArgumentError("JsonNode has no member with that key");
    return members.Items()[position].value;
}

void JsonNode::Set(std::string_view key, JsonNodePtr value) { ObjectMembers().Set(key, std::move(value)); }

void JsonNode::ReserveMembers(size_t count) { ObjectMembers().Reserve(count); }

bool JsonNode::Remove(std::string_view key) {
    JsonMembers& members = ObjectMembers();
    const size_t position = members.Find(key);
    if (position == JsonMembers::NOT_FOUND) return false;
    members.EraseAt(position);
    return true;
}

const JsonMemberList& JsonNode::Members() { return ObjectMembers().Items(); }

// Unlike keyed access, this does not convert a None node: counting a fresh node throws instead of
// giving 0.
size_t JsonNode::Count() const {
    if (IsObject()) return std::get<JsonMembers>(_value).Size();
    if (IsArray()) return std::get<JsonElementList>(_value).size();
    Refuse("not a collection");
}

const JsonNodePtr& JsonNode::At(size_t index) const {
    // Count throws for None and scalars, so past this line the node is an Object or an Array.
    if (index >= Count()) throw engine::ArgumentOutOfRangeError("JsonNode index out of range");
    if (IsObject()) return std::get<JsonMembers>(_value).Items()[index].value;
    return std::get<JsonElementList>(_value)[index];
}

void JsonNode::RemoveAt(size_t index) {
    if (index >= Count()) throw engine::ArgumentOutOfRangeError("JsonNode index out of range");
    if (IsObject()) {
        // Goes through EraseAt so that the hash index over the members is kept in step.
        std::get<JsonMembers>(_value).EraseAt(index);
    } else {
        JsonElementList& elements = std::get<JsonElementList>(_value);
        elements.erase(elements.begin() + static_cast<std::ptrdiff_t>(index));
    }
}

void JsonNode::Add(JsonNodePtr element) {
    // Only None converts. A node that a keyed call has already made an Object is refused below,
    // even while it is empty.
    if (Kind() == JsonNodeType::None) _value.emplace<JsonElementList>();
    if (!IsArray()) Refuse("not a list");
    std::get<JsonElementList>(_value).push_back(std::move(element));
}

const JsonElementList& JsonNode::Elements() const {
    if (!IsArray()) Refuse("not a list");
    return std::get<JsonElementList>(_value);
}

void JsonNode::ClearToArray() {
    // The kind check follows the conversion, so None passes it while an Object or a scalar throws
    // with its content untouched.
    if (Kind() == JsonNodeType::None) _value.emplace<JsonElementList>();
    if (!IsArray()) Refuse("not a list");
    std::get<JsonElementList>(_value).clear();
}

std::string JsonNode::ToString() const {
    switch (Kind()) {
        case JsonNodeType::String: return std::get<std::string>(_value);
        case JsonNodeType::Int: return engine::text::FormatInt(std::get<int32_t>(_value));
        case JsonNodeType::Long: return engine::text::FormatInt(std::get<int64_t>(_value));
        // Fifteen digits cannot tell all doubles apart, so two close values may give the same
        // text.
        case JsonNodeType::Double: return engine::text::FormatGeneral(std::get<double>(_value), 15);
        case JsonNodeType::Boolean: return std::get<bool>(_value) ? "True" : "False";
        case JsonNodeType::None:
        case JsonNodeType::Object:
        case JsonNodeType::Array: break;
    }
    return "JsonNode(" + std::string(engine::EnumName(Kind())) + ")";
}

void JsonNode::ToJson(JsonTextWriter& writer) const {
    // A local guard, so the writer's flag is restored even when WriteNode throws halfway through
    // the tree.
    const ValidationOff validationOff(writer);
    WriteNode(writer, this);
}

// Recurses once per nesting level. A node shared by several parents is written out at each place,
// and a node must not contain itself, or the recursion would not end.
void JsonNode::WriteNode(JsonTextWriter& writer, const JsonNode* node) {
    if (node == nullptr) {
        writer.WriteNull();
        return;
    }
    switch (node->Kind()) {
        case JsonNodeType::None:
            // Empty nested objects are loaded as None nodes, so this is what writes them back as
            // objects.
            writer.WriteObjectStart();
            writer.WriteObjectEnd();
            return;
        case JsonNodeType::Object:
            writer.WriteObjectStart();
            // Items() is in first-insertion order, so replacing a value does not move its key in
            // the output.
            for (const JsonMember& member : std::get<JsonMembers>(node->_value).Items()) {
                writer.WritePropertyName(member.key);
                WriteNode(writer, member.value.get());
            }
            writer.WriteObjectEnd();
            return;
        case JsonNodeType::Array:
            writer.WriteArrayStart();
            for (const JsonNodePtr& element : std::get<JsonElementList>(node->_value)) WriteNode(writer, element.get());
            writer.WriteArrayEnd();
            return;
        case JsonNodeType::String: writer.Write(std::string_view(std::get<std::string>(node->_value))); return;
        case JsonNodeType::Int: writer.Write(std::get<int32_t>(node->_value)); return;
        case JsonNodeType::Long: writer.Write(std::get<int64_t>(node->_value)); return;
        case JsonNodeType::Double: writer.Write(std::get<double>(node->_value)); return;
        case JsonNodeType::Boolean: writer.Write(std::get<bool>(node->_value)); return;
    }
}

}  // namespace BraskEngine
