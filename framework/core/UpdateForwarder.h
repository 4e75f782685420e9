#pragma once

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/TypeRegistry.h"

namespace BraskEngine {

// Gives a plain object a per-frame call: the component calls OnUpdateFunction every frame when it is
// set. Its object survives scene loads.
//   auto* forwarder = engine::GameObject::Create("Jobs").AddComponent<UpdateForwarder>();
//   forwarder->OnUpdateFunction = {&jobManager, &JobManager::Update};
class UpdateForwarder final : public engine::Component {
    ENGINE_TYPE(UpdateForwarder, engine::Component)
public:
    engine::Delegate<void()> OnUpdateFunction;

protected:
    void OnCreate() override;
    void OnFrame() override;
};

}  // namespace BraskEngine
