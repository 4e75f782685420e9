#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/TypeRegistry.h"

namespace BraskEngine {

// A per-frame tick for code that is not a component: a start-up hook makes the persistent object
// "StaticComponentMessages" before the first scene loads, whose component raises OnNextUpdate (taken and
// cleared first, so a callback that adds itself again runs on the next frame) and then OnUpdate, every
// frame. Subscribers add and remove themselves on the lists directly.
//   StaticComponentMessages::OnNextUpdate.Subscribe(&Retry);
namespace StaticComponentMessages {

inline constexpr const char* OBJECT_NAME = "StaticComponentMessages";

// Called every frame.
inline engine::Event<> OnUpdate;
// Called once, on the next frame.
inline engine::Event<> OnNextUpdate;

// The start-up hook (before the first scene loads).
void Init();

class ComponentImpl final : public engine::Component {
    ENGINE_TYPE(ComponentImpl, engine::Component)
public:
    ComponentImpl() = default;

protected:
    void OnFrame() override;
};

}  // namespace StaticComponentMessages

}  // namespace BraskEngine
