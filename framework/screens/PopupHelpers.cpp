/*
 * Gives popups null-tolerant calls for text, clips and sounds, so they need no checks of their
 * own.
 */
#include "framework/screens/PopupHelpers.h"

#include "framework/sound/SoundFacade.h"

#include "engine/anim/Animation.h"
#include "engine/ui/widgets/Text.h"

namespace BraskEngine::PopupHelpers {

void SetText(engine::Text* text, const std::string& value) {
    if (text != nullptr) text->SetText(value);
}

void PlayClip(engine::Animation* anim, std::string_view clip) {
    if (anim != nullptr) anim->Play(clip);
}

void PlaySound(std::string_view soundGroupID) {
    if (SoundFacade::_pExists()) SoundFacade::_pInstance()->PlayOneShotSFX(soundGroupID);
}

// Start the exit clip first: one not yet playing also counts as finished, while other clips are
// ignored.
bool HasFinishedClosing(const engine::Animation* anim, std::string_view exitClip) {
    return anim == nullptr || !anim->IsPlaying(exitClip);
}

}  // namespace BraskEngine::PopupHelpers
