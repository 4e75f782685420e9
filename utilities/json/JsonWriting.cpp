/*
 * Keeps one process-wide slot for the writer in use. BeginJson fills it, EndJson empties it and
 * returns the text, and the JsonSession handle shares ownership of the writer and clears the slot
 * if it is dropped first. WriteJsonData works on whatever writer it is given and needs no session,
 * while SafeToJson joins the two. No lock guards the slot, so sessions must not be opened or
 * closed from several threads at once.
 */
#include "utilities/json/JsonWriting.h"

#include "engine/core/Errors.h"
#include "engine/core/Log.h"

namespace BraskEngine::Extensions {

namespace {

// The process-wide session: open exactly while _jsonWriter is set.
struct SharedWriter {
    std::shared_ptr<JsonTextWriter> _jsonWriter;
    // Remembers whether BeginJson wrote the opening brace, so that EndJson writes the closing one
    // only to match it.
    bool _jsonIsBeginObject = false;
};

SharedWriter& Shared() {
    static SharedWriter shared;
    return shared;
}

// The callable fixes the element type and so the Write overload. An empty range still writes the
// name and an empty array.
template <class Range, class WriteElement>
void WriteElements(JsonTextWriter& writer, std::string_view propertyName, const Range& values,
                   WriteElement writeElement) {
    writer.WritePropertyName(propertyName);
    writer.WriteArrayStart();
    for (const auto& value : values) writeElement(value);
    writer.WriteArrayEnd();
}

// Without a handler the answer is false, which makes the enclosing levels stop as well.
bool Report(const JsonWriteErrorHandler& errorHandler, const JsonNodePtr& node, const std::string& message) {
    return errorHandler ? errorHandler(node, message) : false;
}

}  // namespace

JsonSession::~JsonSession() { CloseIfAbandoned(); }

JsonSession& JsonSession::operator=(JsonSession&& other) noexcept {
    if (this != &other) {
        // The handle's own session must be closed before its writer is replaced, or the slot would
        // stay occupied with no handle to clear it.
        CloseIfAbandoned();
        _writer = std::move(other._writer);
    }
    return *this;
}

void JsonSession::CloseIfAbandoned() {
    SharedWriter& shared = Shared();
    // The identity test protects a newer session: if this handle's session has ended and another
    // has begun, the slot holds a different writer and is left alone.
    if (!_writer || shared._jsonWriter != _writer) return;
    engine::Log::Warning("[JsonExtensions] BeginJson: the session was dropped without EndJson(); it is closed");
    shared._jsonWriter.reset();
    shared._jsonIsBeginObject = false;
}

JsonTextWriter& JsonSession::operator*() const& {
    if (!_writer) throw engine::NullReferenceError("[JsonExtensions] The JSON writing session is not open");
    return *_writer;
}

// Goes through operator*, so an unopened session throws here too.
JsonTextWriter* JsonSession::operator->() const& { return &**this; }

JsonSession BeginJson(bool isBeginObject, bool isWantValidate) {
    SharedWriter& shared = Shared();
    if (shared._jsonWriter) {
        engine::Log::Error("BeginJson: need to EndJson() first!");
        return {};
    }
    auto writer = std::make_shared<JsonTextWriter>();
    writer->SetValidate(isWantValidate);
    if (isBeginObject) writer->WriteObjectStart();
    // The slot is filled only after the setup calls, so an error thrown by one of them leaves no
    // session open.
    shared._jsonWriter = writer;
    shared._jsonIsBeginObject = isBeginObject;
    return JsonSession(std::move(writer));
}

std::optional<std::string> EndJson() {
    SharedWriter& shared = Shared();
    if (!shared._jsonWriter) {
        engine::Log::Error("EndJson: need to BeginJson() first!");
        return std::nullopt;
    }
    // The slot is emptied before the closing brace is written. If that write throws, the session
    // is already closed and a new one can begin.
    const std::shared_ptr<JsonTextWriter> writer = std::move(shared._jsonWriter);
    shared._jsonWriter.reset();
    if (shared._jsonIsBeginObject) writer->WriteObjectEnd();
    shared._jsonIsBeginObject = false;
    return writer->TakeText();
}

void WriteArray(JsonTextWriter& writer, std::string_view propertyName, std::span<const int32_t> values) {
    WriteElements(writer, propertyName, values, [&writer](int32_t value) { writer.Write(value); });
}

void WriteArray(JsonTextWriter& writer, std::string_view propertyName, std::span<const std::string> values) {
    WriteElements(writer, propertyName, values, [&writer](const std::string& value) { writer.Write(value); });
}

// A vector<bool> packs its elements as bits, so it cannot be passed as a span like the others.
void WriteArray(JsonTextWriter& writer, std::string_view propertyName, const std::vector<bool>& values) {
    WriteElements(writer, propertyName, values, [&writer](bool value) { writer.Write(value); });
}

// Writes depth first and directly to the writer, so whatever was written before a fault stays
// there.
bool WriteJsonData(JsonTextWriter& writer, const JsonNodePtr& node, const JsonWriteErrorHandler& errorHandler) {
    if (!node) return Report(errorHandler, node, "Null json node");
    switch (node->Kind()) {
        case JsonNodeType::Object:
            writer.WriteObjectStart();
            for (const JsonMember& member : node->Members()) {
                // Checked before the property name is written, so no name is left without a value.
                // The handler receives the containing Object, as there is no child node to give.
                if (!member.value) return Report(errorHandler, node, "Null or invalid object value");
                writer.WritePropertyName(member.key);
                if (!WriteJsonData(writer, member.value, errorHandler)) return false;
            }
            writer.WriteObjectEnd();
            return true;
        case JsonNodeType::Array:
            writer.WriteArrayStart();
            for (const JsonNodePtr& element : node->Elements()) {
                if (!element) return Report(errorHandler, node, "Null array element");
                if (!WriteJsonData(writer, element, errorHandler)) return false;
            }
            writer.WriteArrayEnd();
            return true;
        case JsonNodeType::String:
        case JsonNodeType::Int:
        case JsonNodeType::Long:
        case JsonNodeType::Double:
        case JsonNodeType::Boolean: node->ToJson(writer); return true;
        case JsonNodeType::None: break;
    }
    return Report(errorHandler, node, "Invalid json node type: " + std::string(engine::EnumName(node->Kind())));
}

std::string SafeToJson(const JsonNodePtr& node, const JsonErrorMessageHandler& errorHandler) {
    if (!node) return {};
    // No opening brace is asked for, because the tree writes its own outermost brackets or is a
    // single scalar.
    const JsonSession session = BeginJson(false, false);
    if (!session) {
        if (errorHandler) errorHandler("Cannot write json");
        return {};
    }
    const JsonWriteErrorHandler passOn = [&errorHandler](const JsonNodePtr&, const std::string& message) {
        if (errorHandler) errorHandler(message);
        // Returning false ends the write at the first fault, so the handler gets one specific
        // message before the general one.
        return false;
    };
    // EndJson runs while the handle is still alive. The handle's destructor then finds the slot
    // empty and does nothing.
    if (WriteJsonData(*session, node, passOn)) return EndJson().value_or(std::string());
    // Discards the partial text and frees the slot. Otherwise the handle's destructor would close
    // the session with a warning.
    EndJson();
    if (errorHandler) errorHandler("Failed to write json");
    return {};
}

}  // namespace BraskEngine::Extensions
