#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/ui/Camera.h"

#include <memory>

namespace engine {

// One mesh handed to the engine for drawing in the current frame only (Graphics::DrawMesh): the
// submesh `subMesh` of `mesh`, placed by `matrix` (local to world), with `material`, in `layer`, seen
// by `camera` alone, or by every camera when none is given.
struct DrawSubmission {
    std::shared_ptr<Mesh> mesh;
    Matrix4x4 matrix;
    std::shared_ptr<Material> material;
    int layer = 0;
    Ref<Camera> camera;
    int subMesh = 0;
};

}  // namespace engine
