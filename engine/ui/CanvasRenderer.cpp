/*
 * Guards the material slots of a renderer: a new one has no slots, so the count has to be set
 * before a material can be stored.
 */
#include "engine/ui/CanvasRenderer.h"

#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"

#include <string>

namespace engine {

ENGINE_REGISTER_TYPE(CanvasRenderer)

void CanvasRenderer::SetMaterialCount(int count) {
    if (count < 0 || count > MAX_MATERIALS) {
        Log::Error("[CanvasRenderer:" + GetName() + "] A material count of " + std::to_string(count) +
                   " is outside 0.." + std::to_string(MAX_MATERIALS));
        return;
    }
    // Shrinking drops this renderer's references to the materials cut off; growing again brings
    // null slots, not the earlier materials.
    _materials.resize(static_cast<size_t>(count));
}

void CanvasRenderer::SetMaterial(std::shared_ptr<Material> material, int index) {
    if (!IsSlot(index)) {
        Log::Error("[CanvasRenderer:" + GetName() + "] No material slot " + std::to_string(index) + " of " +
                   std::to_string(GetMaterialCount()));
        return;
    }
    _materials[static_cast<size_t>(index)] = std::move(material);
}

std::shared_ptr<Material> CanvasRenderer::GetMaterial(int index) const {
    return IsSlot(index) ? _materials[static_cast<size_t>(index)] : nullptr;
}

}  // namespace engine
