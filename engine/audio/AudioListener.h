#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

// The ears of the scene: sources are heard from its transform. The first active and enabled listener
// (in creation order) is the one the audio system uses.
class AudioListener : public Component {
    ENGINE_TYPE(AudioListener, Component)
public:
    AudioListener() = default;

protected:
    void OnCreate() override;
    void OnRemove() override;
};

}  // namespace engine
