#pragma once

#include "engine/math/Matrix4x4.h"
#include "engine/render/DrawSubmission.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

#include <memory>
#include <vector>

namespace engine {

class Camera;

// Immediate drawing on the running engine: meshes submitted for the current frame only. The headless
// engine draws nothing; it keeps the frame's submissions for tests and back ends to read. Without a
// running engine a submission is dropped.
//   Graphics::DrawMesh(mesh, transform.LocalToWorldMatrix(), material, 0, nullptr, 0);  // every camera
class Graphics {
public:
    Graphics() = delete;

    static void DrawMesh(std::shared_ptr<Mesh> mesh, const Matrix4x4& matrix, std::shared_ptr<Material> material,
                         int layer, Camera* camera = nullptr, int subMesh = 0);
    // What was submitted during the current frame, in submission order.
    static std::vector<DrawSubmission> FrameSubmissions();
};

}  // namespace engine
