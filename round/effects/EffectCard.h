#pragma once

#include "round/cards/GameDefines.h"
#include "round/effects/EffectDebris.h"

#include "engine/core/TypeBuilder.h"

#include <memory>

namespace engine {
class Image;
class Sprite;
}  // namespace engine

// Flying debris of a card destroyed in a slot (see EffectDebris): its face of value and suit, or its back
// when it lay face down.
class EffectCard final : public EffectDebris<EffectCard> {
    ENGINE_TYPE(EffectCard, engine::Component)

public:
    static constexpr float SPEED_MIN = 1000;
    static constexpr float SPEED_MAX = 2000;
    static constexpr float FACTOR_MIN = 4;
    static constexpr float FACTOR_MAX = 7;
    static constexpr float DAMPING = 0.97f;
    static constexpr float GRAVITY = 2600;

    EffectCard() = default;
    static void Describe(engine::TypeBuilder<EffectCard>& type);

    void Initialise(engine::Vector2 srcPos, GameDefines::eValue value, GameDefines::eSuit suit,
                    const DisplayCard* displayCard);
    // The face of the suit with the value shown on it.
    void SetCardFace(GameDefines::eValue value, GameDefines::eSuit suit);
    // That picture on the face, the value hidden.
    void SetCardBack(const std::shared_ptr<engine::Sprite>& sprite);
    void ShowPicture(const DisplayCard& displayCard);

    // Layout parts.
    engine::Ref<engine::Image> _imgCardWithSuit;
    engine::Ref<engine::Image> _imgValue;

private:
    GameDefines::eValue _value = GameDefines::eValue::INVALID;
    GameDefines::eSuit _suit = GameDefines::eSuit::INVALID;
};
