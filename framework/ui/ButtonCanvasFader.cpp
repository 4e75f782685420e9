/*
 * Checks the button's state every frame instead of waiting for a change, using the button and
 * canvas group that OnStart looked up.
 */
#include "framework/ui/ButtonCanvasFader.h"

#include "utilities/collections/ComponentExtensions.h"

#include "engine/core/TypeBuilder.h"
#include "engine/math/Mathf.h"
#include "engine/runtime/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/widgets/Button.h"

namespace BraskEngine {

void ButtonCanvasFader::Describe(engine::TypeBuilder<ButtonCanvasFader>& type) { ENGINE_FIELD(type, _disabledAlpha); }

ENGINE_REGISTER_TYPE(ButtonCanvasFader)

void ButtonCanvasFader::OnStart() {
    _btnParent = GetComponent<engine::Button>();
    _canvasGroup = Extensions::EnsureComponent<engine::CanvasGroup>(GetGameObject());
}

void ButtonCanvasFader::OnFrame() {
    engine::Button* button = _btnParent.Get();
    engine::CanvasGroup* group = _canvasGroup.Get();
    // An object without a button is left at its current alpha.
    if (button == nullptr || group == nullptr) return;
    const float target = button->GetInteractable() ? 1.0f : _disabledAlpha;
    // The step scales with frame time and stops at the target: going from 1 to 0.5 takes a quarter
    // of a second at any frame rate.
    const float alpha = engine::Mathf::MoveTowards(group->GetAlpha(), target, FADE_SPEED * engine::Time::DeltaTime());
    if (alpha != group->GetAlpha()) group->SetAlpha(alpha);
}

}  // namespace BraskEngine
