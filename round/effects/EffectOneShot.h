#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Vector2.h"

// A short effect that plays for its lifetime and ends: explosions, dust, zaps. What it shows (particles,
// animation) belongs to its template.
class EffectOneShot final : public engine::Component {
    ENGINE_TYPE(EffectOneShot, engine::Component)

public:
    EffectOneShot() = default;
    static void Describe(engine::TypeBuilder<EffectOneShot>& type);

    void Initialise(engine::Vector2 srcPos, float scale);
    float _pTimer() const { return _timer; }

    // Lifetime in seconds (layout).
    float _time = 1;

protected:
    void OnFrame() override;

private:
    float _timer = 0;
};
