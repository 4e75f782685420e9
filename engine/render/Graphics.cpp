/*
 * Passes mesh submissions to the running engine's render system and reads them back, using the
 * same engine's frame count for both.
 */
#include "engine/render/Graphics.h"

#include "engine/runtime/Engine.h"

namespace engine {

void Graphics::DrawMesh(std::shared_ptr<Mesh> mesh, const Matrix4x4& matrix, std::shared_ptr<Material> material,
                        int layer, Camera* camera, int subMesh) {
    Engine* engine = Engine::TryCurrent();
    if (engine == nullptr) return;
    // Mesh and material are held by shared pointer, so the submission keeps them alive even if the
    // caller releases its own.
    engine->GetRender().Submit({std::move(mesh), matrix, std::move(material), layer, camera, subMesh},
                               engine->GetClock().FrameCount());
}

std::vector<DrawSubmission> Graphics::FrameSubmissions() {
    Engine* engine = Engine::TryCurrent();
    if (engine == nullptr) return {};
    return engine->GetRender().Submissions(engine->GetClock().FrameCount());
}

}  // namespace engine
