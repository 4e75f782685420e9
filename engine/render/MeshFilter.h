#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Mesh.h"

#include <memory>

namespace engine {

template <class T>
class TypeBuilder;

// Holds the mesh that the mesh renderer on the same object draws. In data: {"type": "MeshFilter",
// "sharedMesh": "Quad"}, the name of a mesh of the "Assets/Meshes" table.
class MeshFilter : public Component {
    ENGINE_TYPE(MeshFilter, Component)
public:
    MeshFilter() = default;
    static void Describe(TypeBuilder<MeshFilter>& type);

    const std::shared_ptr<Mesh>& GetSharedMesh() const { return _sharedMesh; }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh) { _sharedMesh = std::move(mesh); }

private:
    std::shared_ptr<Mesh> _sharedMesh;
};

}  // namespace engine
