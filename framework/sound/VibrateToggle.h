#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"

namespace engine {
class GameObject;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace BraskEngine {

// The settings screen's vibration button: every frame one of its two objects shows, the on-object while
// vibration is on (HapticManager::IsActive) and the off-object while it is off; the button switches the
// setting and plays the release sound. The handler is bound to the button in the scene.
class VibrateToggle final : public engine::Component {
    ENGINE_TYPE(VibrateToggle, engine::Component)
public:
    VibrateToggle() = default;
    static void Describe(engine::TypeBuilder<VibrateToggle>& type);

    // Editor values.
    engine::Ref<engine::GameObject> _sceneObjectVibrateOn;
    engine::Ref<engine::GameObject> _sceneObjectVibrateOff;

    void OnBtnVibrate();
    bool GetValue() const;

protected:
    void OnFrame() override;
};

}  // namespace BraskEngine
