#pragma once

#include "round/cards/GameDefines.h"
#include "round/effects/EffectFlight.h"

#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

#include <cstdint>
#include <memory>

namespace engine {
class Image;
class Sprite;
class Text;
}  // namespace engine

// A coin or gem flying to its counter (see EffectFlight for its path); its scale runs from the start to the
// end scale. The amount shows only on a coin flight of an amount other than 0. Its caller learns of the
// arrival through the end function, called once with the flight's amount.
class EffectCollectable final : public EffectFlight<EffectCollectable, uint64_t> {
    ENGINE_TYPE(EffectCollectable, engine::Component)

public:
    using OnCollectableEnd = engine::Delegate<void(uint64_t)>;

    EffectCollectable() = default;
    static void Describe(engine::TypeBuilder<EffectCollectable>& type);

    void Initialise(GameDefines::eCollectableEffect effectType, engine::Vector2 srcPosition,
                    engine::Vector2 dstPosition, engine::Vector2 velocity, engine::Vector2 velocityScale, float time,
                    float lerpStartTime, float startScale, float endScale, uint64_t amount, OnCollectableEnd onEndFunc);
    GameDefines::eCollectableEffect _pEffectType() const { return _effectType; }
    uint64_t _pAmount() const { return _amount; }

    float ScaleAt(float t) const { return engine::Mathf::Lerp(_startScale, _endScale, t); }

    // Layout parts.
    engine::Ref<engine::Image> _image;
    std::shared_ptr<engine::Sprite> _sprCoin;
    std::shared_ptr<engine::Sprite> _sprGem;
    engine::Ref<engine::Text> _txtAmount;

private:
    GameDefines::eCollectableEffect _effectType = GameDefines::eCollectableEffect::COIN;
};
