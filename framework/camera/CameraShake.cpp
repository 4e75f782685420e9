/*
 * Shakes a transform by random offsets from a recorded rest position. OnCreate settles which
 * transform to use, OnEnable records its position, and OnFrame starts each offset from that
 * record, so offsets never build up from frame to frame. ResetStatics is registered with
 * RunStatics to restore the shared values.
 */
#include "framework/camera/CameraShake.h"

#include "framework/startup/RunStatics.h"

#include "engine/core/TypeBuilder.h"
#include "engine/math/Random.h"
#include "engine/runtime/Time.h"

namespace BraskEngine {

void CameraShake::Describe(engine::TypeBuilder<CameraShake>& type) {
    ENGINE_FIELD(type, camTransform);
    ENGINE_FIELD(type, decreaseFactor);
    ENGINE_FIELD(type, originalPos);
}

ENGINE_REGISTER_TYPE(CameraShake)

const bool CameraShake::_resetRegistered = (RunStatics::Register(&CameraShake::ResetStatics), true);

void CameraShake::ResetStatics() {
    shakeDuration = 0.0f;
    shakeAmount = 0.7f;
}

void CameraShake::OnCreate() {
    if (!camTransform) camTransform = &GetTransform();
}

void CameraShake::OnEnable() {
    if (camTransform) originalPos = camTransform->GetLocalPosition();
}

void CameraShake::OnFrame() {
    engine::Transform* shaken = camTransform.Get();
    if (shaken == nullptr) return;
    // One step for both values: a 0.05 s frame with a factor of 2 takes 0.1 from each.
    const float decrease = engine::Time::DeltaTime() * decreaseFactor;
    if (shakeDuration > 0.0f) {
        shaken->SetLocalPosition(originalPos + engine::Random::InsideUnitSphere() * shakeAmount);
        shakeDuration -= decrease;
    }
    if (shakeAmount <= 0.0f) {
        // Lifts an overshoot below 0 back to 0.
        shakeAmount = 0.0f;
        shakeDuration = 0.0f;
        shaken->SetLocalPosition(originalPos);
    } else {
        shakeAmount -= decrease;
    }
}

}  // namespace BraskEngine
