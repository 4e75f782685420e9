/*
 * Works out how many quads fit each axis, checks the counts, and only then fills the vertex,
 * texture coordinate and index lists that become the mesh. The triangle loop finds its corners by
 * arithmetic on the vertex order, columns + 1 vertices a row with the top row first, so the two
 * loops must change together.
 */
#include "utilities/engine/FlatMeshCreator.h"

#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Color.h"

#include <cmath>
#include <string>
#include <vector>

namespace BraskEngine {

using engine::Vector2;
using engine::Vector3;

namespace {

// ceiling(size / quad) when it is a count of quads; -1 otherwise.
long long QuadCount(float size, float quad) {
    const float count = std::ceil(size / quad);
    // The negated comparison also refuses a NaN, as from 0 / 0, and the upper limit refuses the
    // infinity of a division by 0. Both must go before the cast, which is undefined for a float
    // outside the integer's range.
    if (!(count >= 0.0f) || count > static_cast<float>(FlatMeshCreator::MAX_VERTICES)) return -1;
    return static_cast<long long>(count);
}

}  // namespace

void FlatMeshCreator::MeshParameters::Describe(engine::RecordBuilder<MeshParameters>& type) {
    ENGINE_FIELD(type, _meshSize);
    ENGINE_FIELD(type, _quadSize);
    ENGINE_FIELD(type, _textureSize);
    ENGINE_FIELD(type, _xAxis);
    ENGINE_FIELD(type, _yAxis);
}

std::shared_ptr<engine::Mesh> FlatMeshCreator::CreateMesh(const MeshParameters& meshParams, GridSize& resOut) {
    resOut = {};
    const long long nx = QuadCount(meshParams._meshSize.x, meshParams._quadSize.x);
    const long long ny = QuadCount(meshParams._meshSize.y, meshParams._quadSize.y);
    // The product is taken in 64 bits because two counts near 65535 would overflow an int. 254 x
    // 255 quads need 65280 vertices and pass; 255 x 255 need 65536 and are refused.
    if (nx < 0 || ny < 0 || (nx + 1) * (ny + 1) > MAX_VERTICES) {
        engine::Log::Error("[FlatMeshCreator] A mesh of size " + meshParams._meshSize.ToString() + " in quads of " +
                           meshParams._quadSize.ToString() + " is no grid of at most " + std::to_string(MAX_VERTICES) +
                           " vertices");
        return nullptr;
    }
    const int columns = static_cast<int>(nx);
    const int rows = static_cast<int>(ny);
    const Vector3& xAxis = meshParams._xAxis;
    const Vector3& yAxis = meshParams._yAxis;
    const Vector2& quad = meshParams._quadSize;
    const Vector2& texture = meshParams._textureSize;

    const size_t vertexCount = static_cast<size_t>(columns + 1) * static_cast<size_t>(rows + 1);
    std::vector<Vector3> vertices;
    std::vector<Vector2> uv;
    vertices.reserve(vertexCount);
    uv.reserve(vertexCount);
    // With the default axes this is (0, 0, -1).
    const Vector3 normal = Vector3::Cross(yAxis, xAxis);
    // Uses the wanted size, not the rounded one: a width of 2.5 in quads of 1 gives 3 columns,
    // from -1.25 to 1.75.
    const Vector3 start = xAxis * (-meshParams._meshSize.x / 2.0f) + yAxis * (meshParams._meshSize.y / 2.0f);
    for (int row = 0; row <= rows; ++row) {
        for (int column = 0; column <= columns; ++column) {
            vertices.push_back(start + xAxis * (static_cast<float>(column) * quad.x) -
                               yAxis * (static_cast<float>(row) * quad.y));
            uv.push_back(
                {static_cast<float>(column) * quad.x / texture.x, static_cast<float>(rows - row) * quad.y / texture.y});
        }
    }
    std::vector<int> triangles;
    triangles.reserve(static_cast<size_t>(columns) * static_cast<size_t>(rows) * 6);
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            // a and b are the quad's top corners, c and d the ones below. With 2 columns, row 1,
            // column 0 gives a = 3, b = 4, c = 6, d = 7.
            const int a = row * (columns + 1) + column;
            const int b = a + 1;
            const int c = a + columns + 1;
            const int d = c + 1;
            triangles.insert(triangles.end(), {a, b, c, b, d, c});
        }
    }

    auto mesh = std::make_shared<engine::Mesh>();
    mesh->SetVertices(std::move(vertices));
    mesh->SetNormals(std::vector<Vector3>(vertexCount, normal));
    mesh->SetColors(std::vector<engine::Color>(vertexCount, engine::Color::WHITE));
    mesh->SetUv(std::move(uv));
    mesh->SetTriangles(std::move(triangles));
    resOut = {columns, rows};
    return mesh;
}

}  // namespace BraskEngine
