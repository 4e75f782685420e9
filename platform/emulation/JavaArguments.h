#pragma once

#include "engine/runtime/JavaBridge.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace Kavenor::Emulation {

// The argument `index` of a Java call, of the kind T; a missing argument or one of another kind fails
// like Java's IllegalArgumentException.
template <class T>
const T& Arg(std::span<const engine::JavaArgument> args, size_t index, std::string_view method) {
    if (index < args.size()) {
        if (const T* value = std::get_if<T>(&args[index])) return *value;
    }
    throw engine::JavaBridgeError("java.lang.IllegalArgumentException: " + std::string(method));
}

// A String argument: its text, or none for Java's null.
inline std::optional<std::string> StringArg(std::span<const engine::JavaArgument> args, size_t index,
                                            std::string_view method) {
    if (index < args.size()) {
        if (const auto* object = std::get_if<engine::JavaObject>(&args[index]); object != nullptr && object->IsNull()) {
            return std::nullopt;
        }
    }
    return Arg<std::string>(args, index, method);
}

}  // namespace Kavenor::Emulation
