/*
 * Moves an object toward its target, each position axis and Euler angle on its own. The three
 * frame callbacks compare the update type with their own pass, so at most one of them runs the
 * smoothing, with that pass's time step. The step reads both transforms, smooths each value and
 * writes the results back. Angles reuse the linear smoother by shrinking their wrapped difference
 * to the target toward 0.
 */
#include "utilities/engine/SmoothedTransform.h"

#include "utilities/math/MathHelper.h"

#include "engine/core/TypeBuilder.h"
#include "engine/runtime/Time.h"

#include <cmath>

namespace BraskEngine {

void SmoothedTransform::SmoothingSpec::Describe(engine::RecordBuilder<SmoothingSpec>& type) {
    ENGINE_FIELD(type, _type);
    ENGINE_FIELD(type, _param);
}

void SmoothedTransform::Describe(engine::TypeBuilder<SmoothedTransform>& type) {
    ENGINE_FIELD(type, _targetTransform);
    ENGINE_FIELD(type, _updateType);
    ENGINE_FIELD(type, _smoothingSpecPosX);
    ENGINE_FIELD(type, _smoothingSpecPosY);
    ENGINE_FIELD(type, _smoothingSpecPosZ);
    ENGINE_FIELD(type, _smoothingSpecRotX);
    ENGINE_FIELD(type, _smoothingSpecRotY);
    ENGINE_FIELD(type, _smoothingSpecRotZ);
}

ENGINE_REGISTER_TYPE(SmoothedTransform)

void SmoothedTransform::SetTarget(engine::Transform* newTarget) {
    if (_targetTransform.Get() != newTarget) _targetTransform = newTarget;
}

float SmoothedTransform::SmoothLinear(float valueCurrent, float valueTarget, ESmoothingType smoothType,
                                      float smoothParam, float dt) {
    switch (smoothType) {
        case ESmoothingType::NO_SMOOTH: return valueTarget;
        // dt plays no part, so the pace depends on how often updates come. From 10 toward 0 with a
        // parameter of 0.25, one update gives 7.5.
        case ESmoothingType::EXP: return valueCurrent - (valueCurrent - valueTarget) * smoothParam;
        case ESmoothingType::LAMBDA: return MathHelper::LambdaApproach(valueCurrent, valueTarget, smoothParam, dt);
        case ESmoothingType::IGNORE:
        default: return valueCurrent;
    }
}

float SmoothedTransform::SmoothAngular(float valueCurrent, float valueTarget, ESmoothingType smoothType,
                                       float smoothParam, float dt) {
    // Whole turns come off in one step (subtracting 360 at a time would never end for huge or infinite
    // differences); what is left is brought into [-180, 180] as the turn-by-turn reduction would.
    float d = valueCurrent - valueTarget;
    if (d > 180.0f || d < -180.0f) d = std::fmod(d, 360.0f);
    // fmod leaves a value between -360 and 360, so a single correction is enough. A current 350
    // and target 10 give 340, then -20: the short way is 20 degrees up through 360.
    if (d > 180.0f) d -= 360.0f;
    if (d < -180.0f) d += 360.0f;
    // The result is counted from the target and can differ from the current angle by whole turns:
    // with IGNORE, 350 against a target of 10 returns -10, the same heading.
    return SmoothLinear(d, 0.0f, smoothType, smoothParam, dt) + valueTarget;
}

void SmoothedTransform::OnFrame() {
    if (_updateType == EUpdateType::UPDATE) DoSmoothing(engine::Time::DeltaTime());
}

void SmoothedTransform::OnFixedFrame() {
    if (_updateType == EUpdateType::FIXED_UPDATE) DoSmoothing(engine::Time::FixedDeltaTime());
}

void SmoothedTransform::OnLateFrame() {
    if (_updateType == EUpdateType::LATE_UPDATE) DoSmoothing(engine::Time::DeltaTime());
}

void SmoothedTransform::DoSmoothing(float dt) {
    const engine::Transform* target = _targetTransform.Get();
    if (target == nullptr) return;
    engine::Transform& own = GetTransform();
    // Both transforms are read in full before the first write, so each axis works from the state
    // at the start of the step, even when the target is a child that moves along with this object.
    const engine::Vector3 targetPosition = target->GetPosition();
    const engine::Vector3 targetAngles = target->GetEulerAngles();
    const engine::Vector3 position = own.GetPosition();
    const engine::Vector3 angles = own.GetEulerAngles();
    own.SetPosition(
        {SmoothLinear(position.x, targetPosition.x, _smoothingSpecPosX._type, _smoothingSpecPosX._param, dt),
         SmoothLinear(position.y, targetPosition.y, _smoothingSpecPosY._type, _smoothingSpecPosY._param, dt),
         SmoothLinear(position.z, targetPosition.z, _smoothingSpecPosZ._type, _smoothingSpecPosZ._param, dt)});
    // Each angle takes its own short way round, so the path need not be the shortest single
    // rotation between the two orientations.
    own.SetEulerAngles(
        {SmoothAngular(angles.x, targetAngles.x, _smoothingSpecRotX._type, _smoothingSpecRotX._param, dt),
         SmoothAngular(angles.y, targetAngles.y, _smoothingSpecRotY._type, _smoothingSpecRotY._param, dt),
         SmoothAngular(angles.z, targetAngles.z, _smoothingSpecRotZ._type, _smoothingSpecRotZ._param, dt)});
}

}  // namespace BraskEngine
