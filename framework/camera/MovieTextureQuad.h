#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <vector>

namespace engine {
template <class T>
class TypeBuilder;
}

namespace BraskEngine {

// Builds, at creation, the quad a movie is shown on: a new mesh for the mesh filter on its object (which
// it needs: without one its creation step fails), from its four fields. By default a 2 x 2 quad in the
// plane z = 1.1 facing the camera, triangles (0, 1, 2) and (2, 1, 3), texture coordinate (0, 1) at the
// vertex (-1, 1).
class MovieTextureQuad : public engine::Component {
    ENGINE_TYPE(MovieTextureQuad, engine::Component)
public:
    MovieTextureQuad() = default;
    static void Describe(engine::TypeBuilder<MovieTextureQuad>& type);

    std::vector<engine::Vector3> newVertices{
        {-1.0f, 1.0f, 1.1f}, {1.0f, 1.0f, 1.1f}, {-1.0f, -1.0f, 1.1f}, {1.0f, -1.0f, 1.1f}};
    std::vector<engine::Vector2> newUV{{0.0f, 1.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {1.0f, 0.0f}};
    std::vector<engine::Vector2> newUV2{{0.0f, 1.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {1.0f, 0.0f}};
    std::vector<int> newTriangles{0, 1, 2, 2, 1, 3};

    void init();

protected:
    void OnCreate() override { init(); }
};

}  // namespace BraskEngine
