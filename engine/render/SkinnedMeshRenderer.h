#pragma once

#include "engine/core/TypeRegistry.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

#include <memory>

namespace engine {

template <class T>
class TypeBuilder;

// A renderer that holds its own mesh, deformed by bones on a real device (the headless engine keeps the
// mesh as data and has no bones). In data: {"type": "SkinnedMeshRenderer", "sharedMesh": "Body"}.
class SkinnedMeshRenderer : public Renderer {
    ENGINE_TYPE(SkinnedMeshRenderer, Renderer)
public:
    SkinnedMeshRenderer() = default;
    static void Describe(TypeBuilder<SkinnedMeshRenderer>& type);

    const std::shared_ptr<Mesh>& GetSharedMesh() const { return _sharedMesh; }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh) { _sharedMesh = std::move(mesh); }

private:
    std::shared_ptr<Mesh> _sharedMesh;
};

}  // namespace engine
