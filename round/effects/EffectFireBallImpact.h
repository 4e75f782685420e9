#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <memory>
#include <vector>

namespace engine {
class Image;
class Sprite;
}  // namespace engine

// A fireball's impact: eight frame pictures at 20 per second, about 0.4 seconds, then it ends.
class EffectFireBallImpact final : public engine::Component {
    ENGINE_TYPE(EffectFireBallImpact, engine::Component)

public:
    static constexpr float FRAMES_PER_SECOND = 20;
    static constexpr float LAST_FRAME = 7.99f;
    static constexpr float END_FRAME = 7.9f;

    EffectFireBallImpact() = default;
    static void Describe(engine::TypeBuilder<EffectFireBallImpact>& type);

    void Initialise(engine::Vector2 position, float scale);
    // Shows (or hides) the frame picture under the counter.
    void UpdateImage(bool show);
    float _pAnim() const { return _anim; }

    // Layout parts.
    engine::Ref<engine::Image> _img;
    std::vector<std::shared_ptr<engine::Sprite>> _sprFrames;

protected:
    void OnFrame() override;

private:
    engine::Vector3 _position;
    float _anim = 0;
};
