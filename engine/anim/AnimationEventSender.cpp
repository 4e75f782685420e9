/*
 * Calls an animation event's method on the components of one object and warns when none of them
 * took it.
 */
#include "engine/anim/AnimationEventSender.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/systems/NamedCall.h"

namespace engine {

void AnimationEventSender::Send(GameObject& receiver, const AnimationClip::Event& event, std::string_view sender) {
    std::vector<Component*> components;
    // The pointers are gathered before the first call, because a called method may add components
    // and so change the list being walked.
    for (const auto& component : receiver.GetAllComponents()) components.push_back(component.get());
    const std::vector<MethodArgument> candidates = NamedCall::Candidates(std::nullopt, event.argument);
    bool received = false;
    for (Component* component : components) {
        // The call stands left of the ||, so later components are still called once one has
        // received the event.
        received =
            NamedCall::Call(*component, event.functionName, candidates) == NamedCall::Outcome::Called || received;
    }
    if (!received) {
        Log::Warning("[" + std::string(sender) + ":" + receiver.GetName() + "] The animation event '" +
                     event.functionName + "' has no receiver");
    }
}

}  // namespace engine
