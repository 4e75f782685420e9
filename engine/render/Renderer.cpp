/*
 * Makes the material list a data field of the component and registers the type.
 */
#include "engine/render/Renderer.h"

#include "engine/core/TypeBuilder.h"

namespace engine {

void Renderer::Describe(TypeBuilder<Renderer>& type) { ENGINE_FIELD_UNPREFIXED(type, _sharedMaterials); }

ENGINE_REGISTER_TYPE(Renderer)

}  // namespace engine
