/*
 * Stateless helpers that turn localisation keys and numbers into display text, and a transform
 * into a point on the screen.
 */
#include "frontend/common/ScreenTexts.h"

#include "framework/localisation/LocalisationFacade.h"

#include "engine/core/Transform.h"
#include "engine/text/TextCase.h"
#include "engine/ui/RectTransformUtility.h"

#include <optional>

namespace ScreenTexts {

std::string Localise(const std::string& key) {
    const std::optional<std::string> text = BraskEngine::LocalisationFacade::Instance().GetString(key);
    return text && !text->empty() ? *text : key;
}

bool LanguageIs(std::string_view upperCode) {
    return engine::text::ToUpperInvariant(BraskEngine::LocalisationFacade::Instance().language()) == upperCode;
}

std::string NumberForText(const std::string& number) { return LanguageIs("AR") ? " " + number : number; }

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
    // An empty pattern is found at every position, so the loop below would not end.
    if (from.empty()) return text;
    // The search resumes behind the inserted text, so a `to` that contains `from` is not replaced
    // again: "a" to "aa" in "aba" gives "aabaa".
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

engine::Vector2 ScreenPoint(const engine::Camera* camera, const engine::Transform* transform) {
    if (camera == nullptr || transform == nullptr) return engine::Vector2::ZERO;
    return engine::RectTransformUtility::WorldToScreenPoint(camera, transform->GetPosition());
}

}  // namespace ScreenTexts
