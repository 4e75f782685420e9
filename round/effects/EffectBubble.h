#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Vector2.h"

namespace engine {
class Image;
}  // namespace engine

// One bubble rising from a card: it moves by its velocity, which gravity changes over time (a positive
// gravity makes it rise faster), sways sideways by up to 75 units each way along a noise curve, and fades
// over its last second.
class EffectBubble final : public engine::Component {
    ENGINE_TYPE(EffectBubble, engine::Component)

public:
    static constexpr float SWAY = 150;
    static constexpr float NOISE_SPEED = 6;
    static constexpr float NOISE_RANGE = 100;

    EffectBubble() = default;
    static void Describe(engine::TypeBuilder<EffectBubble>& type);

    void Initialise(engine::Vector2 position, engine::Vector2 velocity, float gravity, float time, float scale);

    // Layout parts.
    engine::Ref<engine::Image> _image;

protected:
    void OnFrame() override;

private:
    float _currentTime = 0;
    engine::Vector2 _position;
    engine::Vector2 _velocity;
    float _scale = 1;
    float _gravity = 0;
    float _perlinX = 0;
    float _perlinY = 0;
};
