/*
 * Registers the rigid body type and lists mass, kinematic flag and velocity as its data fields.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/TypeBuilder.h"

namespace engine {

void Rigidbody::Describe(TypeBuilder<Rigidbody>& type) {
    ENGINE_FIELD_UNPREFIXED(type, _mass);
    ENGINE_FIELD_UNPREFIXED(type, _isKinematic);
    ENGINE_FIELD_UNPREFIXED(type, _velocity);
}

ENGINE_REGISTER_TYPE(Rigidbody)

}  // namespace engine
