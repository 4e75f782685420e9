/*
 * Moves a bubble under velocity and gravity for a set time, swaying it sideways with noise and
 * fading it out, then deactivates its object.
 */
#include "round/effects/EffectBubble.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/PerlinNoise.h"
#include "engine/math/Random.h"
#include "engine/runtime/Time.h"
#include "engine/ui/widgets/Image.h"

#include <algorithm>

ENGINE_REGISTER_TYPE(EffectBubble)

void EffectBubble::Describe(engine::TypeBuilder<EffectBubble>& type) { ENGINE_FIELD(type, _image); }

void EffectBubble::Initialise(engine::Vector2 position, engine::Vector2 velocity, float gravity, float time,
                              float scale) {
    _position = position;
    _velocity = velocity;
    _gravity = gravity;
    _currentTime = time;
    _scale = scale;
    // A random noise column for each launch, so bubbles started together sway differently.
    _perlinX = engine::Random::Range(0.0f, NOISE_RANGE);
    _perlinY = 0;
    engine::Transform& rect = GetTransform();
    rect.SetLocalPosition({position.x, position.y, 0});
    rect.SetLocalScale({scale, scale, 1});
    GetGameObject().SetActive(true);
}

void EffectBubble::OnFrame() {
    const float deltaTime = engine::Time::DeltaTime();
    _currentTime = std::max(_currentTime - deltaTime, 0.0f);
    if (_currentTime <= 0) {
        GetGameObject().SetActive(false);
        return;
    }
    if (engine::Image* image = _image.Get()) {
        engine::Color colour = image->GetColor();
        // Opaque until the last second, then equal to the seconds left: 0.25 seconds before the
        // end, alpha is 0.25. A bubble launched for less than a second starts out translucent.
        const float alpha = std::min(_currentTime, 1.0f);
        if (colour.a != alpha) {
            colour.a = alpha;
            image->SetColor(colour);
        }
    }
    _position += _velocity * deltaTime;
    // Subtracting 0.5 centres the noise, so 0.5 means no sway and 0.75 a quarter of SWAY to the
    // right. The offset is added only to the displayed position; stored in _position, it would
    // pile up frame by frame.
    const float sway = (engine::PerlinNoise(_perlinX, _perlinY) - 0.5f) * SWAY;
    GetTransform().SetLocalPosition({_position.x + sway, _position.y, 0});
    _perlinY += NOISE_SPEED * deltaTime;
    // Updated after the move, so each step uses the velocity from the frame's start.
    _velocity.y += _gravity * deltaTime;
}
