#pragma once

#include "round/slots/HandHolder.h"

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <memory>
#include <vector>

namespace engine {
class AudioSource;
class Image;
class RectTransform;
class Sprite;
}  // namespace engine

class DisplayCard;

// A bubble carrying a card that its slot released: it rises through the slots, drifting sideways, where the
// first shown slot with room whose line it crosses catches the card, or off the top of the screen, where the
// card floats away. Then it pops and destroys itself. Made by the play screen from its bubble template.
class Bubble : public engine::Component {
    ENGINE_TYPE(Bubble, engine::Component)

public:
    static constexpr const char* TYPE_NAME = "Bubble";
    // Rising speed, and the height of the bubble container at which the card floats away.
    static constexpr float RISE_SPEED = 750;
    static constexpr float FLOAT_AWAY_Y = 1500;
    // Seconds after the release before a slot may catch the card.
    static constexpr float CATCH_DELAY = 0.25f;
    static constexpr int POP_FRAMES = 7;

    Bubble() = default;
    static void Describe(engine::TypeBuilder<Bubble>& type);

    // Placed at the point of the bubble container; learns the catch lines of the shown slots.
    void Initialise(engine::Vector2 position);
    // The picture shown or hidden, with the pop frame of _anim.
    void UpdateImage(bool show);
    // A card leaves play in a bubble: counted as a floating card (and ace), its object back to the pool and
    // its card back to the deck.
    static void FloatAway(DisplayCard& displayCard);

    bool _pPopped() const { return _pop; }
    engine::Vector3 _pPosition() const { return _position; }

    // Scene elements (each may be missing and is then skipped).
    engine::Ref<engine::RectTransform> _rectTrans;
    engine::Ref<engine::Image> _image;
    std::vector<std::shared_ptr<engine::Sprite>> _sprPopFrames;

protected:
    void OnFrame() override;
    void OnRemove() override;

private:
    // Tries the catch lines crossed this frame from y0 up; true when a slot took the card.
    bool TryCatch(DisplayCard& displayCard, float y0);
    void Pop();
    void StopRisingSound();

    engine::Vector3 _position;
    float _perlinX = 0;
    float _perlinY = 0;
    std::vector<engine::Ref<HandHolder>> _handHolders;
    std::vector<float> _handHoldersY;
    float _timer = 0;
    float _anim = 0;
    bool _pop = false;
    engine::Ref<engine::AudioSource> _audioSourceBubbleMove;
};
