#include "tests/support/RegisteredTypes.h"

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

#include <functional>
#include <memory>
#include <optional>
#include <typeinfo>

namespace testing_support {

namespace {

// Whether `dynamic_cast` takes the component to the registered type (its owner view casts to the class);
// empty for a registered type that has no owner view.
std::optional<bool> CastsTo(engine::Component& component, const engine::TypeInfo& type) {
    try {
        (void)type.OwnerOf(component);
        return true;
    } catch (const std::bad_cast&) {
        return false;
    } catch (const std::bad_function_call&) {
        return std::nullopt;
    }
}

}  // namespace

std::vector<std::string> RegisteredBaseMismatches() {
    std::vector<std::string> mismatches;
    const std::vector<const engine::TypeInfo*> types = engine::TypeRegistry::All();
    for (const engine::TypeInfo* made : types) {
        if (!made->CanCreate()) continue;
        const std::unique_ptr<engine::Component> component = made->Create();
        for (const engine::TypeInfo* other : types) {
            const bool registry = made->IsA(*other);
            const std::optional<bool> casts = CastsTo(*component, *other);
            if (casts.has_value() && registry != *casts) {
                mismatches.push_back(made->Name() + " is a " + other->Name() + ": registry " +
                                     (registry ? "yes, C++ no" : "no, C++ yes"));
            }
        }
    }
    return mismatches;
}

}  // namespace testing_support
