/*
 * Keeps the factories that make state behaviours from a type name and JSON fields. A type must be
 * registered before a controller that names it is read, since the reader checks IsRegistered and
 * animators later call Create.
 */
#include "engine/anim/StateMachineBehaviour.h"

#include "engine/core/Log.h"

#include <map>

namespace engine {

namespace {

// A static inside the function exists from its first use, so types can register during static
// initialisation whatever the order of the source files.
std::map<std::string, StateMachineBehaviour::Factory, std::less<>>& Factories() {
    static std::map<std::string, StateMachineBehaviour::Factory, std::less<>> factories;
    return factories;
}

class NoObjectReferences final : public ReadContext {
public:
    GameObject* ResolveObject(const nlohmann::json&) override {
        Log::Error("[Animator] State behaviours cannot refer to scene objects");
        return nullptr;
    }
};

}  // namespace

void StateMachineBehaviour::Register(std::string type, Factory factory) {
    // Registering a type again replaces its factory.
    Factories()[std::move(type)] = std::move(factory);
}

bool StateMachineBehaviour::IsRegistered(std::string_view type) { return Factories().contains(type); }

std::unique_ptr<StateMachineBehaviour> StateMachineBehaviour::Create(std::string_view type,
                                                                     const nlohmann::json& fields) {
    const auto found = Factories().find(type);
    return found != Factories().end() ? found->second(fields) : nullptr;
}

namespace detail {

ReadContext& StateBehaviourReadContext() {
    static NoObjectReferences context;
    return context;
}

}  // namespace detail

}  // namespace engine
