/*
 * Holds mesh geometry and keeps its lists consistent with each other. The vertex count is the
 * reference: SetVertices establishes it, and the other setters check their input against it before
 * storing anything. Vertices therefore have to be set first, and FromData follows that order.
 * Setters that refuse input log the reason and return false, which FromData turns into an
 * exception.
 */
#include "engine/render/Mesh.h"

#include "engine/core/Log.h"
#include "engine/math/MathJson.h"
#include "engine/runtime/Engine.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

int64_t Mesh::RuntimeMemorySize() const {
    // For a quad with 4 vertices, 4 texture coordinates and 6 indices this gives 48 + 32 + 24 =
    // 104 bytes.
    int64_t bytes = static_cast<int64_t>(_vertices.size() + _normals.size()) * 12 +
                    static_cast<int64_t>(_colors.size()) * 16 + static_cast<int64_t>(_uv.size() + _uv2.size()) * 8;
    for (const std::vector<int>& triangles : _subMeshes) bytes += static_cast<int64_t>(triangles.size()) * 4;
    return bytes;
}

std::shared_ptr<Mesh> Mesh::Find(std::string_view name) { return Engine::Current().GetRender().Meshes().Find(name); }

std::shared_ptr<Mesh> Mesh::FromData(const nlohmann::json& entry) {
    auto mesh = std::make_shared<Mesh>(entry.at("name").get<std::string>());
    mesh->SetVertices(entry.value("vertices", std::vector<Vector3>{}));
    // The chain stops at the first refused list, whose setter has already logged the details.
    // Lists missing from the entry arrive empty and are accepted.
    if (!mesh->SetNormals(entry.value("normals", std::vector<Vector3>{})) ||
        !mesh->SetColors(entry.value("colors", std::vector<Color>{})) ||
        !mesh->SetUv(entry.value("uv", std::vector<Vector2>{})) ||
        !mesh->SetUv2(entry.value("uv2", std::vector<Vector2>{})) ||
        !mesh->SetTriangles(entry.value("triangles", std::vector<int>{}))) {
        throw std::invalid_argument("the mesh '" + mesh->Name() + "' is not whole");
    }
    return mesh;
}

bool Mesh::FitsVertices(size_t count, const char* what) const {
    // Zero is accepted for any mesh, which lets a caller remove an optional list.
    if (count == 0 || count == _vertices.size()) return true;
    Log::Error("[Mesh:" + _name + "] " + std::to_string(count) + " " + what + " for " +
               std::to_string(_vertices.size()) + " vertices");
    return false;
}

bool Mesh::IsSubMesh(int subMesh) const {
    if (subMesh >= 0 && subMesh < GetSubMeshCount()) return true;
    Log::Error("[Mesh:" + _name + "] No submesh " + std::to_string(subMesh) + " in " +
               std::to_string(GetSubMeshCount()));
    return false;
}

void Mesh::SetVertices(std::vector<Vector3> vertices) {
    // Must compare before the move below replaces the old vertices. With an equal count, as when 4
    // vertices merely move, the other lists and the triangles stay.
    if (vertices.size() != _vertices.size()) {
        _normals.clear();
        _colors.clear();
        _uv.clear();
        _uv2.clear();
        for (std::vector<int>& triangles : _subMeshes) triangles.clear();
    }
    _vertices = std::move(vertices);
    // Reset before the early return, so a mesh without vertices does not keep its former box.
    _bounds = {};
    if (_vertices.empty()) return;
    // Starts from a real vertex, not from zero, which would stretch the box to the origin: x
    // values 2 and 5 give 2 to 5, not 0 to 5.
    Vector3 min = _vertices.front();
    Vector3 max = min;
    for (const Vector3& vertex : _vertices) {
        min = Vector3::Min(min, vertex);
        max = Vector3::Max(max, vertex);
    }
    _bounds = Bounds::FromMinMax(min, max);
}

bool Mesh::SetNormals(std::vector<Vector3> normals) {
    if (!FitsVertices(normals.size(), "normals")) return false;
    _normals = std::move(normals);
    return true;
}

bool Mesh::SetColors(std::vector<Color> colors) {
    if (!FitsVertices(colors.size(), "colours")) return false;
    _colors = std::move(colors);
    return true;
}

bool Mesh::SetUv(std::vector<Vector2> uv) {
    if (!FitsVertices(uv.size(), "texture coordinates")) return false;
    _uv = std::move(uv);
    return true;
}

bool Mesh::SetUv2(std::vector<Vector2> uv) {
    if (!FitsVertices(uv.size(), "second texture coordinates")) return false;
    _uv2 = std::move(uv);
    return true;
}

void Mesh::SetSubMeshCount(int count) {
    if (count < 1 || count > MAX_SUBMESHES) {
        Log::Error("[Mesh:" + _name + "] A mesh has 1 to " + std::to_string(MAX_SUBMESHES) + " submeshes, not " +
                   std::to_string(count));
        return;
    }
    // Shrinking discards the triangles of the submeshes cut off at the end.
    _subMeshes.resize(static_cast<size_t>(count));
}

const std::vector<int>& Mesh::GetTriangles(int subMesh) const {
    // Static, because the method returns a reference that has to outlive the call.
    static const std::vector<int> none;
    return IsSubMesh(subMesh) ? _subMeshes[static_cast<size_t>(subMesh)] : none;
}

bool Mesh::SetTriangles(std::vector<int> triangles, int subMesh) {
    if (!IsSubMesh(subMesh)) return false;
    if (triangles.size() % 3 != 0) {
        Log::Error("[Mesh:" + _name + "] " + std::to_string(triangles.size()) +
                   " triangle indices are not whole triangles");
        return false;
    }
    const int count = VertexCount();
    // With 4 vertices, indices 0 to 3 pass and 4 is refused. An empty list passes too, which is
    // how a submesh is emptied.
    if (std::any_of(triangles.begin(), triangles.end(), [count](int index) { return index < 0 || index >= count; })) {
        Log::Error("[Mesh:" + _name + "] A triangle names a vertex outside 0.." + std::to_string(count - 1));
        return false;
    }
    // Stored only after every check, so a refused list leaves the old triangles in place.
    _subMeshes[static_cast<size_t>(subMesh)] = std::move(triangles);
    return true;
}

void Mesh::Clear() {
    _vertices.clear();
    _normals.clear();
    _colors.clear();
    _uv.clear();
    _uv2.clear();
    // One empty submesh remains, so index 0 stays valid after clearing. The mesh also keeps its
    // name.
    _subMeshes.assign(1, {});
    _bounds = {};
}

}  // namespace engine
