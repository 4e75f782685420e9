#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"

namespace engine {
class Button;
class CanvasGroup;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace BraskEngine {

// Fades a button that is not interactable: the canvas group of its object (added when missing) moves
// toward _disabledAlpha while the button is not interactable and back to 1 while it is, by two alpha
// units per second at most.
class ButtonCanvasFader final : public engine::Component {
    ENGINE_TYPE(ButtonCanvasFader, engine::Component)
public:
    static constexpr float FADE_SPEED = 2.0f;

    static void Describe(engine::TypeBuilder<ButtonCanvasFader>& type);

    // Editor value.
    float _disabledAlpha = 0.5f;

protected:
    void OnStart() override;
    void OnFrame() override;

private:
    engine::Ref<engine::Button> _btnParent;
    engine::Ref<engine::CanvasGroup> _canvasGroup;
};

}  // namespace BraskEngine
