#pragma once

#include "engine/anim/AnimationClip.h"

#include <string_view>

namespace engine {

class GameObject;

// Delivers clip events: the event's method is called on every component of the animated object whose
// registered type has it, with the event's argument when the method takes it, else with none. An
// event that reaches no component is logged as a warning ("[<sender>:<object>] ...").
class AnimationEventSender {
public:
    AnimationEventSender() = delete;

    static void Send(GameObject& receiver, const AnimationClip::Event& event, std::string_view sender);
};

}  // namespace engine
