#pragma once

#include "utilities/engine/EUpdateType.h"

#include "engine/core/Component.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"

namespace engine {
template <class T>
class RecordBuilder;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace BraskEngine {

// Makes its object follow a target transform, each world position axis and each world Euler angle
// with its own smoothing, in the pass its update type names: each frame with the frame time (UPDATE),
// each fixed step with the fixed step time (FIXED_UPDATE), after the frame's updates with the frame time
// (LATE_UPDATE), or not by itself (MANUAL). Without a target it stays where it is. In data:
//   {"type": "SmoothedTransform", "_targetTransform": "Rig/Target", "_updateType": "LATE_UPDATE",
//    "_smoothingSpecPosX": {"_type": "LAMBDA", "_param": 0.25}, "_smoothingSpecRotY": {"_type": "NO_SMOOTH"}}
class SmoothedTransform : public engine::Component {
    ENGINE_TYPE(SmoothedTransform, engine::Component)
public:
    enum class ESmoothingType {
        IGNORE = 0,     // keep the current value
        NO_SMOOTH = 1,  // jump to the target
        EXP = 2,        // move the fraction _param of the distance per update
        LAMBDA = 3,     // halve the distance every _param seconds
    };

    struct SmoothingSpec {
        static constexpr const char* TYPE_NAME = "SmoothingSpec";
        static void Describe(engine::RecordBuilder<SmoothingSpec>& type);

        ESmoothingType _type = ESmoothingType::IGNORE;
        float _param = 0.0f;
    };

    SmoothedTransform() = default;
    static void Describe(engine::TypeBuilder<SmoothedTransform>& type);

    // Follows newTarget from the next update on.
    void SetTarget(engine::Transform* newTarget);

    // The smoothed value: NO_SMOOTH the target; EXP current - (current - target) param; LAMBDA the
    // half-life approach (the target when param <= 0); IGNORE and any other value current.
    static float SmoothLinear(float valueCurrent, float valueTarget, ESmoothingType smoothType, float smoothParam,
                              float dt);
    // As SmoothLinear on the angle in degrees, turning the short way round (at most 180 degrees).
    static float SmoothAngular(float valueCurrent, float valueTarget, ESmoothingType smoothType, float smoothParam,
                               float dt);

protected:
    void OnFrame() override;
    void OnFixedFrame() override;
    void OnLateFrame() override;

private:
    void DoSmoothing(float dt);

    engine::Ref<engine::Transform> _targetTransform;
    EUpdateType _updateType = EUpdateType::UPDATE;
    SmoothingSpec _smoothingSpecPosX;
    SmoothingSpec _smoothingSpecPosY;
    SmoothingSpec _smoothingSpecPosZ;
    SmoothingSpec _smoothingSpecRotX;
    SmoothingSpec _smoothingSpecRotY;
    SmoothingSpec _smoothingSpecRotZ;
};

ENGINE_ENUM_NAMES(SmoothedTransform::ESmoothingType, IGNORE, NO_SMOOTH, EXP, LAMBDA)

}  // namespace BraskEngine
