#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Vector3.h"

namespace engine {

template <class T>
class TypeBuilder;

// A body of the physics simulation, as data: the headless engine simulates nothing, so a body keeps
// its mass, its velocity and whether it is kinematic (moved by code, not by forces) for the code that
// reads them. In data: {"type": "Rigidbody", "mass": 2, "isKinematic": false, "velocity": [0, 1, 0]}.
class Rigidbody : public Component {
    ENGINE_TYPE(Rigidbody, Component)
public:
    Rigidbody() = default;
    static void Describe(TypeBuilder<Rigidbody>& type);

    float GetMass() const { return _mass; }
    void SetMass(float mass) { _mass = mass; }
    bool IsKinematic() const { return _isKinematic; }
    void SetKinematic(bool kinematic) { _isKinematic = kinematic; }
    const Vector3& GetVelocity() const { return _velocity; }
    void SetVelocity(const Vector3& velocity) { _velocity = velocity; }

private:
    float _mass = 1.0f;
    bool _isKinematic = false;
    Vector3 _velocity;
};

}  // namespace engine
