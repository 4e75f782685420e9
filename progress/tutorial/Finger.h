#pragma once

#include "round/cards/GameDefines.h"

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

#include <memory>

namespace engine {
class CanvasGroup;
class Image;
class RectTransform;
class Sprite;
}  // namespace engine

// A stand-alone bobbing finger for layouts: it fades in while visible and out otherwise and taps in place
// in its direction. Nothing in the game's code sets it visible; a layout or an event binding does.
class Finger final : public engine::Component {
    ENGINE_TYPE(Finger, engine::Component)
public:
    static constexpr const char* TYPE_NAME = "Finger";

    Finger() = default;
    static void Describe(engine::TypeBuilder<Finger>& type);

    std::shared_ptr<engine::Sprite> _sprFingerUp;
    std::shared_ptr<engine::Sprite> _sprFingerDown;
    engine::Ref<engine::Image> _imgFinger;
    GameDefines::eFtueFingerDirection _fingerDirection = GameDefines::eFtueFingerDirection::REGULAR;
    engine::Ref<engine::RectTransform> _rectFingerImage;
    engine::Ref<engine::CanvasGroup> _fadeGroup;

    bool _pVisible() const { return _visible; }
    void _pVisible(bool visible) { _visible = visible; }
    float _pFingerAlpha() const { return _fingerAlpha; }
    void _pFingerAlpha(float alpha) { _fingerAlpha = alpha; }

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    bool _visible = false;
    float _fingerAlpha = 0;
};
