/*
 * Registers the mesh filter type, with the shared mesh as its data field.
 */
#include "engine/render/MeshFilter.h"

#include "engine/core/TypeBuilder.h"

namespace engine {

void MeshFilter::Describe(TypeBuilder<MeshFilter>& type) { ENGINE_FIELD_UNPREFIXED(type, _sharedMesh); }

ENGINE_REGISTER_TYPE(MeshFilter)

}  // namespace engine
