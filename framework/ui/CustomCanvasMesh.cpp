/*
 * Hands the mesh and material to the canvas renderer once, at creation, so assigning other values
 * to the fields later does not reach the renderer.
 */
#include "framework/ui/CustomCanvasMesh.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/ui/CanvasRenderer.h"

namespace BraskEngine {

void CustomCanvasMesh::Describe(engine::TypeBuilder<CustomCanvasMesh>& type) {
    ENGINE_FIELD(type, _canvas);
    ENGINE_FIELD(type, _mesh);
    ENGINE_FIELD(type, _material);
}

ENGINE_REGISTER_TYPE(CustomCanvasMesh)

void CustomCanvasMesh::OnCreate() {
    engine::CanvasRenderer* renderer = _canvas.Get();
    // Without a renderer the component only logs the object's name and draws nothing.
    if (renderer == nullptr) {
        engine::Log::Warning("[CustomCanvasMesh] No canvas renderer on " + GetGameObject().GetName());
        return;
    }
    renderer->SetMesh(_mesh);
    // The slot count is set first so that slot 0 is there to take the material.
    renderer->SetMaterialCount(1);
    renderer->SetMaterial(_material, 0);
}

}  // namespace BraskEngine
