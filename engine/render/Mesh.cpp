#include "engine/render/Mesh.h"

#include "engine/core/Log.h"
#include "engine/math/MathJson.h"
#include "engine/runtime/Engine.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

std::shared_ptr<Mesh> Mesh::Find(std::string_view name) { return Engine::Current().GetRender().Meshes().Find(name); }

std::shared_ptr<Mesh> Mesh::FromData(const nlohmann::json& entry) {
    auto mesh = std::make_shared<Mesh>(entry.at("name").get<std::string>());
    mesh->SetVertices(entry.value("vertices", std::vector<Vector3>{}));
    if (!mesh->SetNormals(entry.value("normals", std::vector<Vector3>{})) ||
        !mesh->SetColors(entry.value("colors", std::vector<Color>{})) ||
        !mesh->SetUv(entry.value("uv", std::vector<Vector2>{})) ||
        !mesh->SetTriangles(entry.value("triangles", std::vector<int>{}))) {
        throw std::invalid_argument("the mesh '" + mesh->Name() + "' is not whole");
    }
    return mesh;
}

bool Mesh::FitsVertices(size_t count, const char* what) const {
    if (count == 0 || count == _vertices.size()) return true;
    Log::Error("[Mesh:" + _name + "] " + std::to_string(count) + " " + what + " for " +
               std::to_string(_vertices.size()) + " vertices");
    return false;
}

void Mesh::SetVertices(std::vector<Vector3> vertices) {
    if (vertices.size() != _vertices.size()) {
        _normals.clear();
        _colors.clear();
        _uv.clear();
        _triangles.clear();
    }
    _vertices = std::move(vertices);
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

bool Mesh::SetTriangles(std::vector<int> triangles) {
    if (triangles.size() % 3 != 0) {
        Log::Error("[Mesh:" + _name + "] " + std::to_string(triangles.size()) +
                   " triangle indices are not whole triangles");
        return false;
    }
    const int count = VertexCount();
    if (std::any_of(triangles.begin(), triangles.end(), [count](int index) { return index < 0 || index >= count; })) {
        Log::Error("[Mesh:" + _name + "] A triangle names a vertex outside 0.." + std::to_string(count - 1));
        return false;
    }
    _triangles = std::move(triangles);
    return true;
}

void Mesh::Clear() {
    _vertices.clear();
    _normals.clear();
    _colors.clear();
    _uv.clear();
    _triangles.clear();
}

}  // namespace engine
