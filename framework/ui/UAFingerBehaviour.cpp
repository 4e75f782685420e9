/*
 * Moves a picture towards the pointer by a share of the remaining distance each frame, so it slows
 * as it gets near. Start-up finds the image and the rectangle; the frame step then turns press and
 * release into a speed and a sprite, and moves the rectangle with that speed. Until the first
 * press the speed is the field's initial 15.
 */
#include "framework/ui/UAFingerBehaviour.h"

#include "engine/core/RectTransform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/widgets/Image.h"

namespace BraskEngine {

void UAFingerBehaviour::Describe(engine::TypeBuilder<UAFingerBehaviour>& type) {
    ENGINE_FIELD(type, upImage);
    ENGINE_FIELD(type, downImage);
    ENGINE_FIELD(type, FingerDownMovementSpeed);
    ENGINE_FIELD(type, FingerUpMovementSpeed);
}

ENGINE_REGISTER_TYPE(UAFingerBehaviour)

void UAFingerBehaviour::OnStart() {
    FingerImage = GetGameObject().GetComponentInChildren<engine::Image>(true);
    // Stays null when the object's transform is not a rectangle; the frame step then still swaps
    // sprites but moves nothing.
    position = dynamic_cast<engine::RectTransform*>(&GetTransform());
    if (engine::RectTransform* rect = position.Get()) {
        const engine::Vector3 at = rect->GetPosition();
        currentTargetPosition = {at.x, at.y};
    }
}

void UAFingerBehaviour::OnFrame() {
    if (!isMouseDown && engine::Input::GetMouseButtonDown(0)) {
        isMouseDown = true;
        currentMovementSpeed = FingerDownMovementSpeed;
        if (engine::Image* image = FingerImage.Get()) image->SetSprite(downImage);
    } else if (isMouseDown && engine::Input::GetMouseButtonUp(0)) {
        isMouseDown = false;
        currentMovementSpeed = FingerUpMovementSpeed;
        if (engine::Image* image = FingerImage.Get()) image->SetSprite(upImage);
    }
    currentTargetPosition = engine::Input::MousePosition();
    engine::RectTransform* rect = position.Get();
    if (rect == nullptr) return;
    // Unscaled time keeps the finger moving while the game's time scale is 0. A 0.02 s frame at
    // speed 20 covers 0.4 of the way, at speed 3 only 0.06; a 0.1 s frame at 20 would give 2,
    // which the clamp cuts to 1 so the finger lands on the pointer instead of passing it.
    const float fraction = engine::Mathf::Clamp01(engine::Time::UnscaledDeltaTime() * currentMovementSpeed);
    const engine::Vector3 at = rect->GetPosition();
    rect->SetPosition({engine::Mathf::Lerp(at.x, currentTargetPosition.x, fraction),
                       engine::Mathf::Lerp(at.y, currentTargetPosition.y, fraction), at.z});
}

}  // namespace BraskEngine
