/*
 * Plays the impact pictures once at a fixed place. The counter in _anim is both clock and picture
 * index, and unlike the fireball's it does not wrap.
 */
#include "round/effects/EffectFireBallImpact.h"

#include "round/effects/EffectFrames.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/widgets/Image.h"

ENGINE_REGISTER_TYPE(EffectFireBallImpact)

void EffectFireBallImpact::Describe(engine::TypeBuilder<EffectFireBallImpact>& type) {
    ENGINE_FIELD(type, _img);
    ENGINE_FIELD(type, _sprFrames);
}

void EffectFireBallImpact::Initialise(engine::Vector2 position, float scale) {
    _position = {position.x, position.y, 0};
    _anim = 0;
    engine::Transform& rect = GetTransform();
    rect.SetLocalPosition(_position);
    rect.SetLocalScale({scale, scale, 1});
    // Hides the picture until the first OnFrame shows it.
    UpdateImage(false);
    GetGameObject().SetActive(true);
}

void EffectFireBallImpact::OnFrame() {
    // Stopping at 7.99 keeps the whole part at 7, the last of eight pictures, however long the
    // frame was.
    _anim = engine::Mathf::Clamp(_anim + FRAMES_PER_SECOND * engine::Time::DeltaTime(), 0.0f, LAST_FRAME);
    // Reached after 7.9 / 20 = 0.395 seconds.
    if (_anim >= END_FRAME) GetGameObject().SetActive(false);
    UpdateImage(true);
}

void EffectFireBallImpact::UpdateImage(bool show) { EffectFrames::Show(_img.Get(), _sprFrames, _anim, show); }
