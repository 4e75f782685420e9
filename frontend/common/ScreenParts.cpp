/*
 * Wraps common engine calls on screen parts so that a missing part makes the call do nothing or
 * give a neutral result. The functions keep no state; the facade and the game flow are looked up
 * on each call. Screens can therefore call them every frame and without testing their references
 * first.
 */
#include "frontend/common/ScreenParts.h"

#include "framework/screens/ScreenBase.h"
#include "framework/screens/ScreenFacade.h"
#include "framework/startup/Facades.h"

#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/runtime/Time.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/layout/LayoutGroup.h"
#include "engine/ui/layout/LayoutRebuilder.h"
#include "engine/ui/widgets/Selectable.h"
#include "engine/ui/widgets/Text.h"

namespace ScreenParts {

// Compares first, so repeating the same value each frame does not set the text again.
void SetText(engine::Text* text, const std::string& value) {
    if (text != nullptr && text->GetText() != value) text->SetText(value);
}

// Tests the object's own flag, not whether its parents are active: a child switched on under an
// inactive parent counts as active here and is not set again.
void SetActive(engine::GameObject* object, bool active) {
    if (object != nullptr && object->IsActiveSelf() != active) object->SetActive(active);
}

void SetInteractable(engine::Selectable* button, bool interactable) {
    if (button != nullptr) button->SetInteractable(interactable);
}

void PlayClip(engine::Animation* anim, std::string_view clip) {
    if (anim != nullptr) anim->Play(clip);
}

// A missing player counts as not playing, so code waiting for a clip to end goes on at once
// instead of waiting forever.
bool IsPlaying(const engine::Animation* anim, std::string_view clip) {
    return anim != nullptr && anim->IsPlaying(clip);
}

bool IsPlayingAny(const engine::Animation* anim) { return anim != nullptr && anim->IsPlaying(); }

void ShowPopupOverlay(BraskEngine::ScreenBase* popup) {
    BraskEngine::ScreenFacade* facade = BraskEngine::Facades<BraskEngine::ScreenFacade>::Instance();
    if (facade != nullptr && popup != nullptr) facade->ShowPopupOverlay(popup);
}

void SetGameFlowState(ControllerGameFlow::eGameFlowState state) {
    if (ControllerGameFlow* flow = ControllerGameFlow::_pInstance()) flow->SetGameFlowState(state);
}

engine::Vector2 ScreenPointOf(const engine::Camera* camera, const engine::RectTransform* rect) {
    if (rect == nullptr) return engine::Vector2::ZERO;
    // The rectangle's world position is projected, so the result is in screen pixels and not in
    // the units of a canvas.
    return engine::RectTransformUtility::WorldToScreenPoint(camera, rect->GetPosition());
}

void Spin(engine::GameObject* object, float degreesPerSecond) {
    if (object == nullptr) return;
    // 90 degrees per second over a 0.02 s frame turns it by 1.8 degrees; the scaled frame time
    // makes it stand still at a time scale of 0.
    object->GetTransform().Rotate(engine::Vector3{0, 0, degreesPerSecond * engine::Time::DeltaTime()});
}

}  // namespace ScreenParts

namespace ScreenParts {

void RebuildLayout(engine::LayoutGroup* group) {
    if (group == nullptr) return;
    // The rebuild needs a rectangle, so a group on an object with a plain transform is left as it
    // is. It runs within this call, letting the caller read the new sizes in the same frame.
    if (auto* rect = dynamic_cast<engine::RectTransform*>(&group->GetGameObject().GetTransform())) {
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
    }
}

std::shared_ptr<engine::Sprite> FindSprite(const std::string& name) {
    return name.empty() ? nullptr : engine::Sprite::Find(name);
}

}  // namespace ScreenParts
