#pragma once

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/runtime/Time.h"

#include <cmath>
#include <utility>

// What a coin, gem or bonus-moves flight is made of: it starts on its source point and drifts along a
// velocity that decays by a fixed factor per frame (both applied once per frame, not scaled by frame time),
// eases from its lerp start time on from that drifting point into its target and arrives exactly when its
// time is up, calling its end function once with its amount. A flight class adds its look: the scale at a
// point of the flight (`ScaleAt(t)`) and what its picture and text show.
//   class EffectCollectable final : public EffectFlight<EffectCollectable, uint64_t> { ... };
template <class Derived, class TAmount>
class EffectFlight : public engine::Component {
public:
    using EndFunction = engine::Delegate<void(TAmount)>;

    // The flight is playing: it has not yet arrived or been landed.
    bool IsFlying() const { return GetGameObject().IsActiveSelf() && static_cast<bool>(_endFunc); }
    // Arrives at once: the end function is called with the amount (once) and the object deactivates.
    void Land() {
        EndFunction endFunc = std::move(_endFunc);
        _endFunc = {};
        GetGameObject().SetActive(false);
        if (endFunc) endFunc(_amount);
    }

protected:
    static constexpr float TIME_ROUNDING = 1e-4f;

    EffectFlight() = default;

    void InitialiseFlight(engine::Vector2 srcPosition, engine::Vector2 dstPosition, engine::Vector2 velocity,
                          engine::Vector2 velocityScale, float time, float lerpStartTime, float startScale,
                          float endScale, TAmount amount, EndFunction onEndFunc) {
        _srcPosition = srcPosition;
        _dstPosition = dstPosition;
        _velocity = velocity;
        _velocityScale = velocityScale;
        _maxTime = time;
        _lerpStartTime = lerpStartTime;
        _startScale = startScale;
        _endScale = endScale;
        _amount = amount;
        _endFunc = std::move(onEndFunc);
        _currentTime = 0;
        engine::Transform& rect = GetTransform();
        rect.SetLocalPosition({srcPosition.x, srcPosition.y, 0});
        rect.SetLocalScale({startScale, startScale, 1});
        GetGameObject().SetActive(true);
    }

    void OnFrame() override {
        _currentTime = engine::Mathf::Clamp(_currentTime + engine::Time::DeltaTime(), 0.0f, _maxTime);
        // A sum of frame steps meets the time only up to its rounding.
        if (_maxTime - _currentTime <= TIME_ROUNDING) _currentTime = _maxTime;
        if (_currentTime >= _maxTime) {
            Land();
            return;
        }
        _srcPosition = _srcPosition + _velocity;
        const float span = _maxTime - _lerpStartTime;
        const float t = span != 0 ? engine::Mathf::Clamp01((_currentTime - _lerpStartTime) / span)
                                  : (_currentTime >= _lerpStartTime ? 1.0f : 0.0f);
        const float eased = engine::Mathf::Clamp01(1 - std::sin(t * engine::Mathf::PI / 2 + engine::Mathf::PI / 2));
        const engine::Vector2 position = _srcPosition + (_dstPosition - _srcPosition) * eased;
        engine::Transform& rect = GetTransform();
        rect.SetLocalPosition({position.x, position.y, 0});
        const float scale = static_cast<const Derived&>(*this).ScaleAt(t);
        rect.SetLocalScale({scale, scale, 1});
        _velocity = {_velocity.x * _velocityScale.x, _velocity.y * _velocityScale.y};
    }

    float _currentTime = 0;
    float _maxTime = 0;
    float _lerpStartTime = 0;
    engine::Vector2 _srcPosition;
    engine::Vector2 _dstPosition;
    engine::Vector2 _velocity;
    engine::Vector2 _velocityScale;
    float _startScale = 0;
    float _endScale = 0;
    EndFunction _endFunc;
    TAmount _amount{};
};
