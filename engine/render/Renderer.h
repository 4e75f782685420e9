#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Material.h"

#include <memory>
#include <vector>

namespace engine {

template <class T>
class TypeBuilder;

// Base of the components that draw a mesh in the scene: the materials of its submeshes, material i
// for submesh i. In data: "sharedMaterials": ["Floor", "Trim"], names of the "Assets/Materials" table.
class Renderer : public Component {
    ENGINE_TYPE(Renderer, Component)
public:
    static void Describe(TypeBuilder<Renderer>& type);

    const std::vector<std::shared_ptr<Material>>& GetSharedMaterials() const { return _sharedMaterials; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
        _sharedMaterials = std::move(materials);
    }

protected:
    Renderer() = default;

private:
    std::vector<std::shared_ptr<Material>> _sharedMaterials;
};

}  // namespace engine
