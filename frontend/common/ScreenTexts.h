#pragma once

#include "engine/math/Vector2.h"

#include <string>
#include <string_view>

namespace engine {
class Camera;
class Transform;
}  // namespace engine

// What the hub's screens share when they fill texts and place flights.
namespace ScreenTexts {

// The text of a localisation key, as screens show it (the key itself when the table has no text).
std::string Localise(const std::string& key);
// Whether the current language code, upper-cased, is `upperCode` ("AR", "TH").
bool LanguageIs(std::string_view upperCode);
// A number as it goes into a localised text: with a blank in front when the language is "AR".
std::string NumberForText(const std::string& number);
// Every `from` in the text replaced by `to`.
std::string ReplaceAll(std::string text, std::string_view from, std::string_view to);
// The screen point of a transform through a UI camera; the zero point without either.
engine::Vector2 ScreenPoint(const engine::Camera* camera, const engine::Transform* transform);

}  // namespace ScreenTexts
