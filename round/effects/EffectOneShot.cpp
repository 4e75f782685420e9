/*
 * Runs a countdown from the layout's lifetime and deactivates the object when it reaches zero;
 * Initialise places the object and restarts the count.
 */
#include "round/effects/EffectOneShot.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/runtime/Time.h"

#include <algorithm>

ENGINE_REGISTER_TYPE(EffectOneShot)

void EffectOneShot::Describe(engine::TypeBuilder<EffectOneShot>& type) { ENGINE_FIELD(type, _time); }

void EffectOneShot::Initialise(engine::Vector2 srcPos, float scale) {
    engine::Transform& rect = GetTransform();
    rect.SetLocalPosition({srcPos.x, srcPos.y, 0});
    rect.SetLocalScale({scale, scale, scale});
    // Clears a rotation the object may still carry.
    rect.SetLocalRotation(engine::Quaternion::IDENTITY);
    // Reloaded at each start, because the last run left the timer at zero.
    _timer = _time;
    GetGameObject().SetActive(true);
}

void EffectOneShot::OnFrame() {
    _timer = std::max(_timer - engine::Time::DeltaTime(), 0.0f);
    if (_timer <= 0) GetGameObject().SetActive(false);
}
