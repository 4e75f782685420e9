#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace BraskEngine {

// Makes the sound facade's listener follow this object: at creation its transform becomes the one the
// listener copies after every frame (no facade needs to exist yet).
class MakeAudioListenerFollowThisOnAwake final : public engine::Component {
    ENGINE_TYPE(MakeAudioListenerFollowThisOnAwake, engine::Component)
public:
    MakeAudioListenerFollowThisOnAwake() = default;

protected:
    void OnCreate() override;
};

}  // namespace BraskEngine
