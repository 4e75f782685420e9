#pragma once

#include "round/flow/ControllerGameFlow.h"

#include "engine/math/Vector2.h"

#include <memory>
#include <string>
#include <string_view>

namespace BraskEngine {
class ScreenBase;
}  // namespace BraskEngine

namespace engine {
class Animation;
class Camera;
class GameObject;
class Sprite;
class RectTransform;
class Selectable;
class Text;
}  // namespace engine

// The small steps every front-end screen takes on parts that may be missing: texts, objects, buttons, clips,
// overlays, the game flow and screen points.
namespace ScreenParts {

void SetText(engine::Text* text, const std::string& value);
void SetActive(engine::GameObject* object, bool active);
void SetInteractable(engine::Selectable* button, bool interactable);
// Plays the clip when the clip player exists.
void PlayClip(engine::Animation* anim, std::string_view clip);
// Whether the clip player plays that clip; false without a player.
bool IsPlaying(const engine::Animation* anim, std::string_view clip);
// Whether the clip player plays any clip; false without a player.
bool IsPlayingAny(const engine::Animation* anim);
// Shows the popup as an overlay through the screen facade; nothing without the popup or the facade.
void ShowPopupOverlay(BraskEngine::ScreenBase* popup);
// Asks the game flow for a state; nothing without the game flow.
void SetGameFlowState(ControllerGameFlow::eGameFlowState state);
// The pixel point of the rectangle's position through the camera; the zero point without a rectangle.
engine::Vector2 ScreenPointOf(const engine::Camera* camera, const engine::RectTransform* rect);
// Rotates the object about the screen's normal by the frame's share of `degreesPerSecond`.
void Spin(engine::GameObject* object, float degreesPerSecond);

}  // namespace ScreenParts

namespace engine {
class LayoutGroup;
}  // namespace engine

namespace ScreenParts {
// Recomputes the group's layout and its rectangle at once; nothing without the group.
void RebuildLayout(engine::LayoutGroup* group);
// The picture of that name, null for the empty name (a missing picture is logged by the engine).
std::shared_ptr<engine::Sprite> FindSprite(const std::string& name);
}  // namespace ScreenParts
