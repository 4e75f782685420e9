/*
 * Forwards one-shot sounds to the sound facade, checking first that one exists.
 */
#include "round/sound/OneShotSound.h"

#include "framework/sound/SoundFacade.h"

void PlayOneShotSound(std::string_view soundGroupID, float delay) {
    if (BraskEngine::SoundFacade::_pExists())
        BraskEngine::SoundFacade::_pInstance()->PlayOneShotSFX(soundGroupID, delay);
}
