/*
 * Keeps one list of recorded steps for the whole program and registers the component with the
 * engine's type system.
 */
#include "tests/support/TraceComponent.h"

#include "engine/core/TypeBuilder.h"

#include <utility>

namespace testing_support {

std::vector<std::string>& TraceComponent::Trace() {
    static std::vector<std::string> trace;
    return trace;
}

// exchange moves the steps out and puts an empty list in their place, so a reference got from
// Trace stays valid.
std::vector<std::string> TraceComponent::TakeTrace() { return std::exchange(Trace(), {}); }

TraceComponent& TraceComponent::AddTo(engine::GameObject& object, const std::string& label) {
    auto* trace = object.AddComponent<TraceComponent>();
    trace->_label = label;
    return *trace;
}

void TraceComponent::Describe(engine::TypeBuilder<TraceComponent>& type) {
    ENGINE_FIELD(type, _label);
    ENGINE_FIELD(type, _count);
    ENGINE_FIELD(type, _target);
    ENGINE_FIELD(type, _peer);
    type.Method("Ping", &TraceComponent::Ping);
}

ENGINE_REGISTER_TYPE(TraceComponent)

}  // namespace testing_support
