/*
 * Parses JSON text into a node tree and finds nodes in it by key, data path or separated key path.
 * LoadJson turns standard exceptions into a log entry and null, while the lookups pass null from
 * step to step, so an absent member ends a walk quietly. The overloads that take a kind run the
 * plain lookup first and filter its result through OfKind.
 */
#include "utilities/json/JsonExtensions.h"

#include "utilities/json/JsonException.h"
#include "utilities/json/JsonMapper.h"
#include "utilities/json/JsonTextReader.h"

#include "engine/core/Log.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>
#include <vector>

namespace BraskEngine::Extensions {

namespace {

std::string TypeName(const std::type_info& type) {
    int status = 0;
    // The demangler allocates its result with malloc, so the buffer has to be released with free,
    // not delete.
    const std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

JsonNodePtr OfKind(const JsonNodePtr& node, JsonNodeType kind) { return node && node->Kind() == kind ? node : nullptr; }

void LogLoadFailure(std::string_view errorText) {
    engine::Log::Error(std::string(LOG_TAG) + "LoadJson: Exception:\n" + std::string(errorText));
}

}  // namespace

JsonNodePtr LoadJson(std::string_view text) {
    if (text.empty()) return nullptr;
    // Declared outside the try block so that the second handler can still ask it for the position.
    JsonTextReader reader(text);
    try {
        // Null can also come back without a log entry: "{}" and "[1,2]" store no object member, so
        // the mapper answers null.
        return JsonMapper::ToObject(reader);
    } catch (const JsonException& error) {
        // This handler must stay ahead of the std::exception one, which would also match and
        // append a second position to the message.
        LogLoadFailure(TypeName(typeid(error)) + ": " + error.what());
    } catch (const std::exception& error) {
        LogLoadFailure(TypeName(typeid(error)) + ": " + error.what() + " at line " + std::to_string(reader.Line()) +
                       ", column " + std::to_string(reader.Column()));
    }
    return nullptr;
}

JsonNodePtr TryGet(const JsonNodePtr& node, std::string_view key) {
    // Has comes first because Get throws on an absent key.
    if (!node || !node->Has(key)) return nullptr;
    return node->Get(key);
}

JsonNodePtr TryGet(const JsonNodePtr& node, std::string_view key, JsonNodeType kind) {
    return OfKind(TryGet(node, key), kind);
}

JsonNodePtr TryGet(const JsonNodePtr& node, const IDataPathReadOnly& path) {
    const std::vector<std::string>& elements = path._pElements();
    const std::vector<std::optional<int32_t>>& indices = path._pIndices();
    JsonNodePtr current = node;
    for (size_t i = 0; i < elements.size() && current; ++i) {
        const std::optional<int32_t> index = i < indices.size() ? indices[i] : std::nullopt;
        if (index) {
            if (!current->IsArray()) {
                engine::Log::Error(std::string(LOG_TAG) + "TryGet: Current data is not array: " +
                                   std::string(engine::EnumName(current->Kind())));
                return nullptr;
            }
            // A negative index wraps to a position past the end, which the model refuses as out of range.
            current = current->At(static_cast<size_t>(*index));
        } else {
            // A None node is refused here, not converted: in {"a":{}} the path a, b logs an error,
            // because the empty nested object stays None.
            if (!current->IsObject()) {
                engine::Log::Error(std::string(LOG_TAG) + "TryGet: Current data is not object: " +
                                   std::string(engine::EnumName(current->Kind())));
                return nullptr;
            }
            current = TryGet(current, elements[i]);
        }
    }
    return current;
}

JsonNodePtr TryGet(const JsonNodePtr& node, const IDataPathReadOnly& path, JsonNodeType kind) {
    return OfKind(TryGet(node, path), kind);
}

JsonNodePtr JsonAtPath(const JsonNodePtr& root, std::string_view path) {
    // Starting with one part yields one more part than separators: "a.b/c" gives a, b and c.
    std::vector<std::string> parts(1);
    for (const char c : path) {
        if (c == '.' || c == '/') {
            parts.emplace_back();
        } else {
            parts.back() += c;
        }
    }
    return JsonAtPath(root, parts, 0);
}

JsonNodePtr JsonAtPath(const JsonNodePtr& root, std::span<const std::string> parts, size_t startIndex) {
    JsonNodePtr current = root;
    // A startIndex at or past the end returns root itself.
    for (size_t i = startIndex; i < parts.size() && current; ++i) current = TryGet(current, parts[i]);
    return current;
}

}  // namespace BraskEngine::Extensions
