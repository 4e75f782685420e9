#pragma once

#include "framework/startup/BraskMonoSingleton.h"

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

#include <memory>

namespace engine {
class Image;
class RectTransform;
class Sprite;
}  // namespace engine

namespace BraskEngine {

// A finger picture that follows the mouse pointer: fast after a press of the primary button (showing
// downImage), slowly after its release (upImage); each frame it covers the fraction unscaled frame time
// × speed (at most all) of the way to the pointer.
class UAFingerBehaviour final : public BraskMonoSingleton<UAFingerBehaviour> {
    ENGINE_TYPE(UAFingerBehaviour, BraskMonoSingleton<UAFingerBehaviour>)
public:
    static constexpr const char* TYPE_NAME = "UAFingerBehaviour";
    static constexpr const char* FULL_TYPE_NAME = "BraskEngine::UAFingerBehaviour";

    static void Describe(engine::TypeBuilder<UAFingerBehaviour>& type);

    // Editor values.
    std::shared_ptr<engine::Sprite> upImage;
    std::shared_ptr<engine::Sprite> downImage;
    float FingerDownMovementSpeed = 20.0f;
    float FingerUpMovementSpeed = 3.0f;

    // Found when first enabled: the first image in the object or its children, and its rectangle.
    engine::Ref<engine::Image> FingerImage;
    engine::Ref<engine::RectTransform> position;
    engine::Vector2 currentTargetPosition;
    float currentMovementSpeed = 15.0f;
    bool isMouseDown = false;

protected:
    void OnStart() override;
    void OnFrame() override;
};

}  // namespace BraskEngine
