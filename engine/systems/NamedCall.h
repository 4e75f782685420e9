#pragma once

#include "engine/core/TypeInfo.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string_view>
#include <vector>

namespace engine {

class Component;

// Calls of registered methods by name, as data files bind them (UI event bindings, animation events).
class NamedCall {
public:
    enum class Outcome { Called, NoMethod, ArgumentMismatch };

    NamedCall() = delete;

    // The arguments to try for a call: a fixed argument (a whole number also as a float), or else the
    // event's own argument followed by none, or else none.
    static std::vector<MethodArgument> Candidates(const std::optional<MethodArgument>& fixed,
                                                  const std::optional<MethodArgument>& eventArgument);
    // Calls the component's method with the first candidate it takes, inside the error boundary.
    static Outcome Call(Component& component, std::string_view method, const std::vector<MethodArgument>& candidates);

    // A fixed argument in data: a bool, a whole number, a number or a text (anything else throws).
    static MethodArgument ArgumentFromData(const nlohmann::json& value);
    static nlohmann::json ArgumentToData(const MethodArgument& argument);
};

}  // namespace engine
