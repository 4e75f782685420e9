#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"

namespace engine {
class RectTransform;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace BraskEngine {

// A pulsing button: its scale swings between 1 and 1 + 2 × _scaleFactor, _speed radians of the swing per
// second, starting at 1 each time it is enabled.
class ButtonPulse final : public engine::Component {
    ENGINE_TYPE(ButtonPulse, engine::Component)
public:
    static void Describe(engine::TypeBuilder<ButtonPulse>& type);

    // Editor values.
    float _speed = 0.0f;
    float _scaleFactor = 0.0f;

    void _pScaleFactor(float scaleFactor) { _scaleFactor = scaleFactor; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnFrame() override;

private:
    float _pulseTimer = 0.0f;
    engine::Ref<engine::RectTransform> _buttonRect;
};

}  // namespace BraskEngine
