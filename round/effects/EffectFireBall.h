#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Vector2.h"

#include <memory>
#include <optional>
#include <vector>

namespace engine {
class Image;
class Sprite;
}  // namespace engine

class DisplayCard;

// A fireball flying from its start to a card in half a second, following the card while it moves, its
// picture cycling through its frames at 12 per second. When it lands the card catches fire with the round's
// fire life and spread; a fireball whose card has gone sets no fire.
class EffectFireBall final : public engine::Component {
    ENGINE_TYPE(EffectFireBall, engine::Component)

public:
    static constexpr float FLIGHT_TIME = 0.5f;
    static constexpr float FRAMES_PER_SECOND = 12;

    EffectFireBall() = default;
    static void Describe(engine::TypeBuilder<EffectFireBall>& type);

    void Initialise(engine::Vector2 srcPosition, float scale, DisplayCard* displayCard);
    // Stops without setting fire when aimed at that card.
    void Deactivate(const DisplayCard* displayCard);
    // Advances the frame counter and shows (or hides) the current frame picture.
    void UpdateImage(bool show);
    // Turns the ball to face its target.
    void UpdateRotation();
    DisplayCard* _pDisplayCard() const { return _displayCard.Get(); }

    // Layout parts.
    engine::Ref<engine::Image> _image;
    std::vector<std::shared_ptr<engine::Sprite>> _sprFrames;

protected:
    void OnFrame() override;

private:
    // The card's place in the layer's rectangle; nothing while the card, the screens or the mapping fail.
    std::optional<engine::Vector2> TargetPoint() const;

    float _currentTime = 0;
    float _maxTime = FLIGHT_TIME;
    float _frame = 0;
    engine::Vector2 _srcPosition;
    engine::Ref<DisplayCard> _displayCard;
};
