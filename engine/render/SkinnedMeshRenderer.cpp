/*
 * Adds the mesh as a data field on top of the base renderer and registers the type.
 */
#include "engine/render/SkinnedMeshRenderer.h"

#include "engine/core/TypeBuilder.h"

namespace engine {

void SkinnedMeshRenderer::Describe(TypeBuilder<SkinnedMeshRenderer>& type) {
    ENGINE_FIELD_UNPREFIXED(type, _sharedMesh);
}

ENGINE_REGISTER_TYPE(SkinnedMeshRenderer)

}  // namespace engine
