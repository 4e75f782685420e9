/*
 * Shows a text in the world by taking an instance from a shared pool and setting its position,
 * text, colour and camera. Draw is the way in and does nothing when the pool or an instance can't
 * be had. The pool in turn gets its template from the engine's resources.
 */
#include "diagnostics/debugtext/DebugFloatingText.h"

#include "diagnostics/debugtext/DebugFloatingTextPool.h"

#include "engine/core/TypeBuilder.h"
#include "engine/math/Quaternion.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Engine.h"

void DebugFloatingText::Describe(engine::TypeBuilder<DebugFloatingText>& type) {
    ENGINE_FIELD(type, _uiText);
    ENGINE_FIELD(type, _cameraTrans);
}

ENGINE_REGISTER_TYPE(DebugFloatingText)

void DebugFloatingText::Draw(const engine::Vector3& position, const engine::Vector3& camSpaceOffset,
                             const std::string& text, const engine::Color& colour, engine::Transform* cameraTrans) {
    DebugFloatingTextPool* pool =
        BraskEngine::OnDemandPrefabPool<DebugFloatingTextPool, DebugFloatingText>::_pInstance();
    DebugFloatingText* instance = pool != nullptr ? pool->InstantiateTyped() : nullptr;
    if (instance == nullptr) return;
    engine::Vector3 placed = position;
    // The offset follows the camera's axes, so (0, 1, 0) moves the text along the camera's up
    // direction, not the world's. Without a camera the offset is dropped.
    if (cameraTrans != nullptr) placed = placed + cameraTrans->TransformVector(camSpaceOffset);
    instance->GetTransform().SetPosition(placed);
    instance->SetText(text);
    instance->SetColour(colour);
    instance->SetCamera(cameraTrans);
}

void DebugFloatingText::SetText(const std::string& newText) {
    if (engine::PlainText* uiText = _uiText.Get()) uiText->SetText(newText);
}

void DebugFloatingText::SetColour(const engine::Color& newColour) {
    if (engine::PlainText* uiText = _uiText.Get()) uiText->SetColor(newColour);
}

void DebugFloatingText::SetCamera(engine::Transform* newCameraTrans) {
    // The same camera again leaves the rotation as it is. A null camera is stored too, and the
    // text then keeps its last rotation.
    if (_cameraTrans.Get() == newCameraTrans) return;
    _cameraTrans = newCameraTrans;
    FaceCamera();
}

void DebugFloatingText::FaceCamera() {
    const engine::Transform* camera = _cameraTrans.Get();
    if (camera == nullptr) return;
    // Takes the camera's own forward direction, not the line from camera to text, so texts facing
    // the same camera direction stand parallel to each other and to the view plane.
    GetTransform().SetRotation(engine::Quaternion::LookRotation(camera->Forward(), camera->Up()));
}

ENGINE_REGISTER_TYPE(DebugFloatingTextPool)

engine::GameObject* DebugFloatingTextPool::_pPrefab() {
    engine::Engine* engine = engine::Engine::TryCurrent();
    return engine != nullptr ? engine->GetResources().LoadTemplate(PREFAB_NAME) : nullptr;
}
