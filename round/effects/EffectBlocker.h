#pragma once

#include "round/effects/EffectDebris.h"

#include "engine/core/TypeBuilder.h"

#include <memory>

namespace engine {
class Image;
class Sprite;
}  // namespace engine

// Flying debris of a destroyed blocker (see EffectDebris): the blocker picture, or the card's back when it
// lay face down.
class EffectBlocker final : public EffectDebris<EffectBlocker> {
    ENGINE_TYPE(EffectBlocker, engine::Component)

public:
    static constexpr float SPEED_MIN = 1500;
    static constexpr float SPEED_MAX = 2500;
    static constexpr float FACTOR_MIN = 1;
    static constexpr float FACTOR_MAX = 3;
    static constexpr float DAMPING = 0.985f;
    static constexpr float GRAVITY = 4200;

    EffectBlocker() = default;
    static void Describe(engine::TypeBuilder<EffectBlocker>& type);

    void Initialise(engine::Vector2 srcPos, const DisplayCard* displayCard);
    // Nothing: the blocker shows its own picture.
    void SetCardBack(const std::shared_ptr<engine::Sprite>& sprite);
    void ShowPicture(const DisplayCard& displayCard);

    // Layout parts.
    engine::Ref<engine::Image> _imgCard;
    std::shared_ptr<engine::Sprite> _spriteBlocker;
};
