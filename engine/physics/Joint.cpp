/*
 * Registers the joint type, with the connected body as its data field.
 */
#include "engine/physics/Joint.h"

#include "engine/core/TypeBuilder.h"

namespace engine {

void Joint::Describe(TypeBuilder<Joint>& type) { ENGINE_FIELD_UNPREFIXED(type, _connectedBody); }

ENGINE_REGISTER_TYPE(Joint)

}  // namespace engine
