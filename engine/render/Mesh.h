#pragma once

#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/resources/LoadedInstances.h"
#include "engine/systems/AssetTable.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A mesh, as data (the headless engine draws nothing): vertex positions, and per vertex a normal, a
// colour and two sets of texture coordinates, each list empty or as long as the positions, and per
// submesh a triangle list of vertex indices, three per triangle (one submesh unless set otherwise;
// each submesh is drawn with its own material). New positions of another count clear the other
// lists, which belong to the old vertices. A list of the wrong length, or triangles that are not whole
// or name a vertex the mesh does not have, are refused with a logged error and leave the mesh
// unchanged. The local bounds are the box around the positions (the zero box without any).
// Meshes made in code are shared by reference; meshes named in data files are listed in the resource
// data file "Assets/Meshes":
//   [ {"name": "Quad", "vertices": [[-0.5, 0.5, 0], [0.5, 0.5, 0], [-0.5, -0.5, 0], [0.5, -0.5, 0]],
//      "uv": [[0, 1], [1, 1], [0, 0], [1, 0]], "triangles": [0, 1, 2, 1, 3, 2]} ]
// with "normals", "colors" and "uv2" as further lists; an entry that the rules refuse is not loaded.
class Mesh : public TrackedInstance<Mesh> {
public:
    static constexpr const char* KIND = "mesh";

    explicit Mesh(std::string name = {}) : _name(std::move(name)) {}

    static std::shared_ptr<Mesh> Find(std::string_view name);
    static std::shared_ptr<Mesh> FromData(const nlohmann::json& entry);

    const std::string& Name() const { return _name; }
    const std::string& Reference() const { return _name; }

    int VertexCount() const { return static_cast<int>(_vertices.size()); }
    const std::vector<Vector3>& GetVertices() const { return _vertices; }
    void SetVertices(std::vector<Vector3> vertices);
    const std::vector<Vector3>& GetNormals() const { return _normals; }
    bool SetNormals(std::vector<Vector3> normals);
    const std::vector<Color>& GetColors() const { return _colors; }
    bool SetColors(std::vector<Color> colors);
    const std::vector<Vector2>& GetUv() const { return _uv; }
    bool SetUv(std::vector<Vector2> uv);
    const std::vector<Vector2>& GetUv2() const { return _uv2; }
    bool SetUv2(std::vector<Vector2> uv);

    // At least 1; MAX_SUBMESHES at most. A larger count keeps the triangles of the submeshes it keeps,
    // the new ones start empty; another count is refused (logged).
    static constexpr int MAX_SUBMESHES = 256;
    int GetSubMeshCount() const { return static_cast<int>(_subMeshes.size()); }
    void SetSubMeshCount(int count);
    // The triangles of one submesh; a submesh the mesh does not have is refused (logged; empty list).
    const std::vector<int>& GetTriangles(int subMesh = 0) const;
    bool SetTriangles(std::vector<int> triangles, int subMesh = 0);

    const Bounds& GetBounds() const { return _bounds; }
    // The bytes its lists take on the device: 12 per position and normal, 16 per colour, 8 per texture
    // coordinate and 4 per triangle index.
    int64_t RuntimeMemorySize() const;
    // Empties every list and leaves one submesh.
    void Clear();

private:
    bool FitsVertices(size_t count, const char* what) const;
    bool IsSubMesh(int subMesh) const;

    std::string _name;
    std::vector<Vector3> _vertices;
    std::vector<Vector3> _normals;
    std::vector<Color> _colors;
    std::vector<Vector2> _uv;
    std::vector<Vector2> _uv2;
    std::vector<std::vector<int>> _subMeshes{1};
    Bounds _bounds;
};

}  // namespace engine
