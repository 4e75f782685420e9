#pragma once

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"
#include "engine/systems/AssetTable.h"

namespace engine {

class Resources;

// What one engine would draw with: the mesh, material and texture tables. The headless engine keeps them as
// data for the components that hold them (CanvasRenderer) and for tests to read.
class RenderSystem {
public:
    explicit RenderSystem(Resources& resources)
        : _meshes(resources, "Assets/Meshes"),
          _materials(resources, "Assets/Materials"),
          _textures(resources, "Assets/Textures") {}
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    AssetTable<Mesh>& Meshes() { return _meshes; }
    AssetTable<Material>& Materials() { return _materials; }
    AssetTable<Texture>& Textures() { return _textures; }

private:
    AssetTable<Mesh> _meshes;
    AssetTable<Material> _materials;
    AssetTable<Texture> _textures;
};

}  // namespace engine
