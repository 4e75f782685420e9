#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Vector3.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace BraskEngine {

// Jiggles its transform's local position around where it stood when enabled. A shake runs while both
// shared values are above 0; other code starts one by setting them:
//   CameraShake::shakeAmount = 0.7f;  CameraShake::shakeDuration = 0.5f;
// Each frame a shaking camera moves to originalPos plus a random point in the unit sphere times
// shakeAmount, and shakeDuration falls by the scaled frame time times decreaseFactor; shakeAmount falls
// the same way whether a shake runs or not, and once it reaches 0 both values become 0 and the camera
// returns to originalPos. Every CameraShake lowers the shared values.
class CameraShake : public engine::Component {
    ENGINE_TYPE(CameraShake, engine::Component)
public:
    // Shared by every CameraShake; 0 and 0.7 when a run starts.
    inline static float shakeDuration = 0.0f;
    inline static float shakeAmount = 0.7f;

    CameraShake() = default;
    static void Describe(engine::TypeBuilder<CameraShake>& type);

    // The transform shaken: its own unless set.
    engine::Ref<engine::Transform> camTransform;
    // How fast both shared values fall, per second of frame time.
    float decreaseFactor = 1.0f;
    // The local position taken when the component is enabled.
    engine::Vector3 originalPos;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnFrame() override;

private:
    static void ResetStatics();
    static const bool _resetRegistered;
};

}  // namespace BraskEngine
