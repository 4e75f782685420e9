/*
 * Registers the mesh renderer type, which declares no fields of its own.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/TypeBuilder.h"

namespace engine {

ENGINE_REGISTER_TYPE(MeshRenderer)

}  // namespace engine
