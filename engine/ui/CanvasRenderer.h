#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

#include <memory>
#include <vector>

namespace engine {

// What a UI element draws on its canvas, kept as data (the headless engine draws nothing): a mesh and
// a list of material slots. Setting the material count grows the list with empty slots or cuts it;
// a slot outside 0 .. count - 1 is refused with a logged error (GetMaterial answers null).
//   renderer->SetMesh(mesh);  renderer->SetMaterialCount(1);  renderer->SetMaterial(material, 0);
class CanvasRenderer : public Component {
    ENGINE_TYPE(CanvasRenderer, Component)
public:
    // More slots than any drawing needs; a larger count is refused.
    static constexpr int MAX_MATERIALS = 64;

    CanvasRenderer() = default;

    const std::shared_ptr<Mesh>& GetMesh() const { return _mesh; }
    void SetMesh(std::shared_ptr<Mesh> mesh) { _mesh = std::move(mesh); }
    // Empties the mesh slot.
    void Clear() { _mesh.reset(); }

    int GetMaterialCount() const { return static_cast<int>(_materials.size()); }
    // 0 .. MAX_MATERIALS; another count is refused (logged) and changes nothing.
    void SetMaterialCount(int count);
    void SetMaterial(std::shared_ptr<Material> material, int index);
    std::shared_ptr<Material> GetMaterial(int index = 0) const;

private:
    bool IsSlot(int index) const { return index >= 0 && index < GetMaterialCount(); }

    std::shared_ptr<Mesh> _mesh;
    std::vector<std::shared_ptr<Material>> _materials;
};

}  // namespace engine
