#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"

#include <memory>

namespace engine {
template <class T>
class RecordBuilder;
}

namespace BraskEngine {

// Builds a flat rectangle of equal quads in the plane of two axis vectors, with one normal for every
// vertex (yAxis x xAxis, not normalised), white vertex colours and texture coordinates that repeat the
// texture every `_textureSize` units. The grid starts at the top-left corner, half the wanted size left
// and up of the origin; whole quads round the size up, so any extra lies on the right and at the bottom.
// Triangles run clockwise seen from the side the normal points to.
//   GridSize quads;  std::shared_ptr<engine::Mesh> floor = FlatMeshCreator::CreateMesh({}, quads);  // 1 x 1
class FlatMeshCreator {
public:
    // How many vertices the engine's default index format holds: larger grids are refused.
    static constexpr int MAX_VERTICES = 65535;

    FlatMeshCreator() = delete;

    struct MeshParameters {
        engine::Vector2 _meshSize{1.0f, 1.0f};     // wanted size along the x and the y axis vector
        engine::Vector2 _quadSize{1.0f, 1.0f};     // size of one quad along the two axes
        engine::Vector2 _textureSize{1.0f, 1.0f};  // world size of one repeat of the texture
        engine::Vector3 _xAxis{1.0f, 0.0f, 0.0f};  // direction of the width
        engine::Vector3 _yAxis{0.0f, 1.0f, 0.0f};  // direction of the height

        static void Describe(engine::RecordBuilder<MeshParameters>& type);
    };

    // Quads along x and along y.
    struct GridSize {
        int x = 0;
        int y = 0;
    };

    // The mesh, with resOut the quad counts. Sizes that give no whole count (a quad size of 0, sizes
    // that are negative or not numbers) or a grid of more than MAX_VERTICES vertices are refused with a
    // logged error: no mesh, resOut (0, 0).
    static std::shared_ptr<engine::Mesh> CreateMesh(const MeshParameters& meshParams, GridSize& resOut);
};

}  // namespace BraskEngine
