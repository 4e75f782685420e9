#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

template <class T>
class TypeBuilder;

// The placement of a scene object relative to its parent: local position, rotation and scale.
// Every object has exactly one, as its first component. World values are computed on demand.
class Transform : public Component {
    ENGINE_TYPE(Transform, Component)
public:
    Transform() = default;
    static void Describe(TypeBuilder<Transform>& type);

    // The parent object's transform, or null at a root.
    Transform* GetParent() const;

    virtual Vector3 GetLocalPosition() const { return _localPosition; }
    virtual void SetLocalPosition(const Vector3& position) { _localPosition = position; }
    const Quaternion& GetLocalRotation() const { return _localRotation; }
    void SetLocalRotation(const Quaternion& rotation) { _localRotation = rotation; }
    Vector3 GetLocalEulerAngles() const { return _localRotation.EulerAngles(); }
    void SetLocalEulerAngles(const Vector3& degrees) { _localRotation = Quaternion::Euler(degrees); }
    const Vector3& GetLocalScale() const { return _localScale; }
    void SetLocalScale(const Vector3& scale) { _localScale = scale; }

    Vector3 GetPosition() const;
    void SetPosition(const Vector3& position);
    Quaternion GetRotation() const;
    void SetRotation(const Quaternion& rotation);
    Vector3 GetEulerAngles() const { return GetRotation().EulerAngles(); }
    void SetEulerAngles(const Vector3& degrees) { SetRotation(Quaternion::Euler(degrees)); }
    // The world scale, ignoring rotation between levels.
    Vector3 GetLossyScale() const;

    Vector3 Right() const { return GetRotation() * Vector3::RIGHT; }
    Vector3 Up() const { return GetRotation() * Vector3::UP; }
    Vector3 Forward() const { return GetRotation() * Vector3::FORWARD; }

    Matrix4x4 LocalToWorldMatrix() const;
    Matrix4x4 WorldToLocalMatrix() const { return LocalToWorldMatrix().Inverse(); }
    Vector3 TransformPoint(const Vector3& point) const { return LocalToWorldMatrix().MultiplyPoint3x4(point); }
    Vector3 InverseTransformPoint(const Vector3& point) const { return WorldToLocalMatrix().MultiplyPoint3x4(point); }
    Vector3 TransformDirection(const Vector3& direction) const { return GetRotation() * direction; }
    Vector3 InverseTransformDirection(const Vector3& direction) const {
        return Quaternion::Inverse(GetRotation()) * direction;
    }
    // Direction with scale, without position.
    Vector3 TransformVector(const Vector3& vector) const { return LocalToWorldMatrix().MultiplyVector(vector); }

    // Rotates by Euler angles in degrees, about the local axes.
    void Rotate(const Vector3& eulerDegrees) { _localRotation = _localRotation * Quaternion::Euler(eulerDegrees); }
    void Translate(const Vector3& offset) { SetLocalPosition(GetLocalPosition() + offset); }

protected:
    Vector3 _localPosition = Vector3::ZERO;
    Quaternion _localRotation = Quaternion::IDENTITY;
    Vector3 _localScale = Vector3::ONE;
};

}  // namespace engine
