/*
 * Calls a component's registered method by name and converts fixed arguments from and to JSON.
 * Candidates puts the possible arguments in order of preference and Call stops at the first one
 * the method takes, so that order decides which form is used.
 */
#include "engine/systems/NamedCall.h"

#include "engine/core/Component.h"
#include "engine/core/ErrorBoundary.h"

#include <stdexcept>
#include <string>
#include <type_traits>

namespace engine {

std::vector<MethodArgument> NamedCall::Candidates(const std::optional<MethodArgument>& fixed,
                                                  const std::optional<MethodArgument>& eventArgument) {
    if (fixed) {
        std::vector<MethodArgument> candidates{*fixed};
        // A fixed 3 is tried as the int 3 and then as 3.0f, so a whole number in data can also
        // reach a float parameter.
        if (const int* whole = std::get_if<int>(&*fixed)) candidates.emplace_back(static_cast<float>(*whole));
        return candidates;
    }
    if (eventArgument) return {*eventArgument, std::monostate{}};
    return {std::monostate{}};
}

NamedCall::Outcome NamedCall::Call(Component& component, std::string_view method,
                                   const std::vector<MethodArgument>& candidates) {
    const TypeInfo& type = component.GetType();
    if (type.FindMethod(method) == nullptr) return Outcome::NoMethod;
    for (const MethodArgument& argument : candidates) {
        // A throw skips the assignment and leaves this true, which ends the loop; otherwise a
        // method that failed halfway would run again with the next candidate.
        bool called = true;  // an exception means the method ran
        CallGuarded([&] { called = type.CallMethod(component, method, argument); },
                    [&] { return component.ToString() + "." + std::string(method); });
        if (called) return Outcome::Called;
    }
    return Outcome::ArgumentMismatch;
}

MethodArgument NamedCall::ArgumentFromData(const nlohmann::json& value) {
    if (value.is_boolean()) return value.get<bool>();
    // Must come before is_number, which also accepts integers: 2 stays an int, 2.0 becomes a
    // float.
    if (value.is_number_integer()) return value.get<int>();
    if (value.is_number()) return value.get<float>();
    if (value.is_string()) return value.get<std::string>();
    throw std::invalid_argument("a call's argument is a bool, a number or a text");
}

nlohmann::json NamedCall::ArgumentToData(const MethodArgument& argument) {
    return std::visit(
        [](const auto& value) -> nlohmann::json {
            if constexpr (std::is_same_v<std::decay_t<decltype(value)>, std::monostate>) {
                // No argument is written as null, which ArgumentFromData does not accept back.
                return nullptr;
            } else {
                return value;
            }
        },
        argument);
}

}  // namespace engine
