#pragma once

#include <string>
#include <string_view>

namespace engine {
class Animation;
class Text;
}  // namespace engine

namespace BraskEngine::PopupHelpers {

// What the small confirmation and message popups share; every part may be missing.

// Sets the text when the text component exists.
void SetText(engine::Text* text, const std::string& value);
// Plays the clip when the clip player exists.
void PlayClip(engine::Animation* anim, std::string_view clip);
// Plays the one-shot effect when the sound facade exists.
void PlaySound(std::string_view soundGroupID);
// Whether a popup that has answered may end its flow: its exit clip no longer plays. A popup without a clip
// player has nothing to wait for, so that it never stays up after it has answered.
bool HasFinishedClosing(const engine::Animation* anim, std::string_view exitClip);

}  // namespace BraskEngine::PopupHelpers
