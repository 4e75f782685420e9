#pragma once

#include "utilities/json/JsonNode.h"
#include "utilities/json/JsonTextWriter.h"

#include "engine/core/Delegate.h"
#include "engine/core/EnumNames.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// Writing JSON texts: the one process-wide writing session (BeginJson ... EndJson) with typed member
// writes, and whole trees through WriteJsonData and SafeToJson.
namespace BraskEngine::Extensions {

// The handle BeginJson gives: the session's writer, or nothing when the session could not open.
// A handle that goes out of scope while its session is still open (EndJson was not reached, for
// instance because an error unwound the caller) closes the session with a warning, so that later
// sessions can open. The writer stays valid for as long as the handle lives.
class JsonSession {
public:
    JsonSession() = default;
    ~JsonSession();
    JsonSession(JsonSession&&) noexcept = default;
    JsonSession& operator=(JsonSession&& other) noexcept;
    JsonSession(const JsonSession&) = delete;
    JsonSession& operator=(const JsonSession&) = delete;

    explicit operator bool() const { return _writer != nullptr; }
    // Throws engine::NullReferenceError when the session did not open.
    JsonTextWriter& operator*() const&;
    JsonTextWriter* operator->() const&;
    // Not on a temporary handle: its session would close at the end of the statement.
    JsonTextWriter& operator*() const&& = delete;
    JsonTextWriter* operator->() const&& = delete;

private:
    friend JsonSession BeginJson(bool isBeginObject, bool isWantValidate);
    explicit JsonSession(std::shared_ptr<JsonTextWriter> writer) : _writer(std::move(writer)) {}
    void CloseIfAbandoned();

    std::shared_ptr<JsonTextWriter> _writer;
};

// Opens the session: a new compact writer, validating when asked, that has written "{" when
// isBeginObject. While a session is open it logs "BeginJson: need to EndJson() first!" and gives an
// empty handle; the open session stays untouched.
[[nodiscard]] JsonSession BeginJson(bool isBeginObject = true, bool isWantValidate = true);
// Closes the session (writing "}" when BeginJson opened an object) and gives its text; without a
// session it logs "EndJson: need to BeginJson() first!" and gives nothing.
std::optional<std::string> EndJson();

// The property name, then the value, by the writer's rules: bool, int32_t, int64_t, uint64_t, double
// (a float is widened), a text (a null const char* is written as null).
template <class T>
    requires(!std::is_enum_v<T>)
void WriteValue(JsonTextWriter& writer, std::string_view propertyName, const T& value) {
    writer.WritePropertyName(propertyName);
    writer.Write(value);
}

// An enumeration value as the quoted text of its member name.
template <engine::NamedEnum E>
void WriteValue(JsonTextWriter& writer, std::string_view propertyName, const E& value) {
    WriteValue(writer, propertyName, engine::EnumName(value));
}

// The property name, then the elements as one array.
void WriteArray(JsonTextWriter& writer, std::string_view propertyName, std::span<const int32_t> values);
void WriteArray(JsonTextWriter& writer, std::string_view propertyName, std::span<const std::string> values);
void WriteArray(JsonTextWriter& writer, std::string_view propertyName, const std::vector<bool>& values);

// Called with the node of the level that failed and a message; its answer becomes that level's result:
// false stops the whole write, true lets the enclosing levels go on (the failed level stays unclosed).
using JsonWriteErrorHandler = engine::Delegate<bool(const JsonNodePtr&, const std::string&)>;
using JsonErrorMessageHandler = engine::Delegate<void(const std::string&)>;

// Writes a tree. Faults (a null node, "Null or invalid object value", "Null array element", a None
// node) go to the handler, not the log; without a handler a fault gives false.
bool WriteJsonData(JsonTextWriter& writer, const JsonNodePtr& node, const JsonWriteErrorHandler& errorHandler = {});

// The JSON text of a tree (an object, an array or a single scalar) written through the session;
// empty for a null node. When the session is open: "Cannot write json" to the handler and empty.
// When the tree has a fault: its message, then "Failed to write json", to the handler and empty.
std::string SafeToJson(const JsonNodePtr& node, const JsonErrorMessageHandler& errorHandler = {});

}  // namespace BraskEngine::Extensions
