#pragma once

#include "engine/render/DebugDrawing.h"
#include "engine/render/DrawSubmission.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/systems/AssetTable.h"

#include <cstdint>
#include <vector>

namespace engine {

class Resources;

// What one engine would draw with: the mesh, material and texture tables, and the meshes submitted for
// drawing in the current frame (Graphics::DrawMesh). The headless engine keeps them as data for the
// components that hold them (CanvasRenderer, MeshFilter) and for tests to read.
class RenderSystem {
public:
    explicit RenderSystem(Resources& resources)
        : _meshes(resources, "Assets/Meshes"),
          _materials(resources, "Assets/Materials"),
          _textures(resources, "Assets/Textures"),
          _shaders(resources, "Assets/Shaders") {}
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    AssetTable<Mesh>& Meshes() { return _meshes; }
    AssetTable<Material>& Materials() { return _materials; }
    AssetTable<Texture>& Textures() { return _textures; }
    AssetTable<Shader>& Shaders() { return _shaders; }
    // Debug lines, gizmo lines and immediate-mode geometry of the current frame.
    DebugDrawing& DebugViews() { return _debug; }

    // Records a submission of frame `frame`; the first one of a new frame drops those of earlier frames.
    void Submit(DrawSubmission submission, int64_t frame) {
        if (frame != _submissionFrame) _submissions.clear();
        _submissionFrame = frame;
        _submissions.push_back(std::move(submission));
    }
    // The submissions of frame `frame`, in order; none when it submitted nothing.
    std::vector<DrawSubmission> Submissions(int64_t frame) const {
        return frame == _submissionFrame ? _submissions : std::vector<DrawSubmission>{};
    }

private:
    AssetTable<Mesh> _meshes;
    AssetTable<Material> _materials;
    AssetTable<Texture> _textures;
    AssetTable<Shader> _shaders;
    DebugDrawing _debug;
    std::vector<DrawSubmission> _submissions;
    int64_t _submissionFrame = -1;
};

}  // namespace engine
