/*
 * Each frame moves the finger's alpha toward its visible flag and poses the picture from the game
 * clock. The tap's phase therefore follows the clock and not the moment the finger appeared.
 */
#include "progress/tutorial/Finger.h"

#include "progress/tutorial/FingerMotion.h"

#include "engine/core/RectTransform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/runtime/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/widgets/Image.h"

#include <algorithm>

ENGINE_REGISTER_TYPE(Finger)

void Finger::Describe(engine::TypeBuilder<Finger>& type) {
    ENGINE_FIELD(type, _sprFingerUp);
    ENGINE_FIELD(type, _sprFingerDown);
    ENGINE_FIELD(type, _imgFinger);
    ENGINE_FIELD(type, _fingerDirection);
    ENGINE_FIELD(type, _rectFingerImage);
    ENGINE_FIELD(type, _fadeGroup);
}

void Finger::OnCreate() {
    _visible = false;
    _fingerAlpha = 0;
}

void Finger::OnFrame() {
    if (_fadeGroup) {
        // A full fade takes a quarter of a second: with a frame time of 0.05 s the alpha moves by
        // 0.2, so five frames go from 0 to 1, where the clamp stops it.
        const float step = 4.0f * engine::Time::DeltaTime();
        _fingerAlpha = std::clamp(_fingerAlpha + (_visible ? step : -step), 0.0f, 1.0f);
        _fadeGroup->SetAlpha(_fingerAlpha);
    }
    const FingerMotion::Pose pose = FingerMotion::Tap(engine::Time::TimeSinceStart(), _fingerDirection);
    if (_imgFinger) _imgFinger->SetSprite(pose.pressed ? _sprFingerDown : _sprFingerUp);
    if (_rectFingerImage) {
        _rectFingerImage->SetAnchoredPosition(pose.offset);
        _rectFingerImage->SetLocalEulerAngles({0, 0, pose.rotation});
    }
}
