#pragma once

#include "round/cards/DisplayCard.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/math/Vector2.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Time.h"
#include "engine/ui/CanvasGroup.h"

#include <algorithm>
#include <cmath>

// What the flying debris of a destroyed card or blocker is made of: it starts exactly as the card lay (its
// place, scale and rotation), is thrown out along the card's arc direction, falls under gravity while its
// sideways speed is damped per frame at the application's target rate, and fades out over its last half
// second. A debris class gives its throw (`SPEED_MIN`/`MAX`, `FACTOR_MIN`/`MAX`), its damping `DAMPING` and
// gravity `GRAVITY`, and its picture (`ShowPicture(card)`).
//   class EffectBlocker final : public EffectDebris<EffectBlocker> { ... };
template <class Derived>
class EffectDebris : public engine::Component {
public:
    static constexpr float LIFE_MIN = 0.8f;
    static constexpr float LIFE_MAX = 1.3f;
    static constexpr float FADE_TIME = 0.5f;
    // The damping is tuned per frame at this rate when the application sets none.
    static constexpr int DEFAULT_FRAME_RATE = 120;

    engine::Vector2 _pVelocity() const { return _velocity; }

    // Layout parts: the fade group.
    engine::Ref<engine::CanvasGroup> _canvasGroup;

protected:
    EffectDebris() = default;

    // Registers the fade group as a field of the debris class.
    static void DescribeDebris(engine::TypeBuilder<Derived>& type) {
        type.Field("_canvasGroup",
                   static_cast<engine::Ref<engine::CanvasGroup> Derived::*>(&EffectDebris::_canvasGroup));
    }

    void InitialiseDebris(engine::Vector2 srcPos, const DisplayCard* destroyedCard) {
        engine::Transform& rect = GetTransform();
        rect.SetLocalPosition({srcPos.x, srcPos.y, 0});
        if (destroyedCard != nullptr) {
            const engine::Transform& cardRect = destroyedCard->GetTransform();
            rect.SetLocalScale(cardRect.GetLocalScale());
            rect.SetLocalRotation(cardRect.GetLocalRotation());
        }
        if (engine::CanvasGroup* group = _canvasGroup.Get()) group->SetAlpha(1);
        _timer = engine::Random::Range(LIFE_MIN, LIFE_MAX);
        _timerFadeTime = FADE_TIME;
        if (destroyedCard != nullptr) {
            static_cast<Derived&>(*this).ShowPicture(*destroyedCard);
            _velocity = destroyedCard->_angularArc * engine::Random::Range(Derived::SPEED_MIN, Derived::SPEED_MAX);
            _velocity.x *= engine::Random::Range(Derived::FACTOR_MIN, Derived::FACTOR_MAX);
        }
        GetGameObject().SetActive(true);
    }

    void OnFrame() override {
        const float deltaTime = engine::Time::DeltaTime();
        _timer = std::max(_timer - deltaTime, 0.0f);
        if (_timer <= 0) GetGameObject().SetActive(false);
        if (engine::CanvasGroup* group = _canvasGroup.Get()) {
            const float alpha = _timerFadeTime > 0 ? engine::Mathf::Clamp01(_timer / _timerFadeTime) : 0.0f;
            if (group->GetAlpha() != alpha) group->SetAlpha(alpha);
        }
        engine::Transform& rect = GetTransform();
        rect.SetLocalPosition(rect.GetLocalPosition() + engine::Vector3{_velocity.x, _velocity.y, 0} * deltaTime);
        const int rate = engine::Application::TargetFrameRate();
        const float frames = deltaTime * static_cast<float>(rate > 0 ? rate : DEFAULT_FRAME_RATE);
        _velocity.x *= std::pow(Derived::DAMPING, frames);
        _velocity.y -= Derived::GRAVITY * deltaTime;
    }

    engine::Vector2 _velocity;
    float _timer = 0;
    float _timerFadeTime = FADE_TIME;
};
