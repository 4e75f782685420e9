#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/ui/widgets/PlainText.h"

#include <string>

// A debug text in the world that faces a camera and lives for one frame: Draw takes one from the
// self-emptying DebugFloatingTextPool, places it and sets its text, colour and camera; Draw it again in
// every frame that is to show it.
//   DebugFloatingText::Draw(card.GetPosition(), {0, 0.2f, 0}, "3 of hearts", engine::Color::YELLOW, camera);
class DebugFloatingText final : public engine::Component {
    ENGINE_TYPE(DebugFloatingText, engine::Component)
public:
    DebugFloatingText() = default;
    static void Describe(engine::TypeBuilder<DebugFloatingText>& type);

    // At `position`; with a camera, moved by `camSpaceOffset` turned into a world vector by the camera's
    // rotation and scale. Nothing when the pool gives no instance.
    static void Draw(const engine::Vector3& position, const engine::Vector3& camSpaceOffset, const std::string& text,
                     const engine::Color& colour, engine::Transform* cameraTrans);

    // Set the UI text's string or colour, when there is a UI text.
    void SetText(const std::string& newText);
    void SetColour(const engine::Color& newColour);
    // A new camera is kept and faced at once.
    void SetCamera(engine::Transform* newCameraTrans);
    // Looks along the camera's forward direction, with its up direction, when there is a camera.
    void FaceCamera();

    engine::PlainText* _pUiText() const { return _uiText.Get(); }
    engine::Transform* _pCameraTrans() const { return _cameraTrans.Get(); }

protected:
    void OnLateFrame() override { FaceCamera(); }

private:
    engine::Ref<engine::PlainText> _uiText;
    engine::Ref<engine::Transform> _cameraTrans;
};
