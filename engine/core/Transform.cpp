/*
 * Computes world placement by recursing through the parents up to the root, caching nothing, so
 * the cost of a query grows with depth. World setters convert their value into the parent's space
 * and store only local values. Positions pass through the virtual GetLocalPosition and
 * SetLocalPosition, so a subclass that derives its position is respected here.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/MathJson.h"

namespace engine {

void Transform::Describe(TypeBuilder<Transform>& type) {
    ENGINE_FIELD_UNPREFIXED(type, _localPosition);
    ENGINE_FIELD_UNPREFIXED(type, _localRotation);
    ENGINE_FIELD_UNPREFIXED(type, _localScale);
}

ENGINE_REGISTER_TYPE(Transform)

Transform* Transform::GetParent() const {
    GameObject* parent = GetGameObject().GetParent();
    return parent != nullptr ? &parent->GetTransform() : nullptr;
}

Matrix4x4 Transform::LocalToWorldMatrix() const {
    const Matrix4x4 local = Matrix4x4::TRS(GetLocalPosition(), _localRotation, _localScale);
    const Transform* parent = GetParent();
    // The parent's matrix stands on the left, so a point is placed by the local matrix first.
    return parent != nullptr ? parent->LocalToWorldMatrix() * local : local;
}

Vector3 Transform::GetPosition() const {
    const Transform* parent = GetParent();
    return parent != nullptr ? parent->TransformPoint(GetLocalPosition()) : GetLocalPosition();
}

void Transform::SetPosition(const Vector3& position) {
    const Transform* parent = GetParent();
    SetLocalPosition(parent != nullptr ? parent->InverseTransformPoint(position) : position);
}

Quaternion Transform::GetRotation() const {
    const Transform* parent = GetParent();
    return parent != nullptr ? parent->GetRotation() * _localRotation : _localRotation;
}

void Transform::SetRotation(const Quaternion& rotation) {
    const Transform* parent = GetParent();
    // Undoes the parent's rotation on the left, so that GetRotation, multiplying it back, yields
    // the requested one.
    _localRotation = parent != nullptr ? Quaternion::Inverse(parent->GetRotation()) * rotation : rotation;
}

Vector3 Transform::GetLossyScale() const {
    const Transform* parent = GetParent();
    if (parent == nullptr) return _localScale;
    const Vector3 above = parent->GetLossyScale();
    // Multiplied per axis: 2 above and 3 here give 6.
    return {above.x * _localScale.x, above.y * _localScale.y, above.z * _localScale.z};
}

}  // namespace engine
