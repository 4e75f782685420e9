/*
 * Gives the object's mesh filter a new mesh built from the component's four lists.
 */
#include "framework/camera/MovieTextureQuad.h"

#include "engine/core/Errors.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"

#include <memory>

namespace BraskEngine {

void MovieTextureQuad::Describe(engine::TypeBuilder<MovieTextureQuad>& type) {
    ENGINE_FIELD(type, newVertices);
    ENGINE_FIELD(type, newUV);
    ENGINE_FIELD(type, newUV2);
    ENGINE_FIELD(type, newTriangles);
}

ENGINE_REGISTER_TYPE(MovieTextureQuad)

void MovieTextureQuad::init() {
    engine::MeshFilter* filter = GetComponent<engine::MeshFilter>();
    if (filter == nullptr) {
        throw engine::NullReferenceError("[MovieTextureQuad:" + GetName() + "] No mesh filter to hold the quad");
    }
    auto mesh = std::make_shared<engine::Mesh>();
    filter->SetSharedMesh(mesh);
    // The lists go in unchecked and have to agree: one entry per vertex in both coordinate lists,
    // and triangle numbers that index newVertices, 0 to 3 for the default four. Vertices go in
    // before the triangles that refer to them.
    mesh->SetVertices(newVertices);
    mesh->SetUv(newUV);
    mesh->SetUv2(newUV2);
    mesh->SetTriangles(newTriangles);
}

}  // namespace BraskEngine
