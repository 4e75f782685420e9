#include "framework/sound/SoundSpawnBehaviourIncreasePitch.h"

#include "engine/audio/AudioSource.h"

namespace BraskEngine {

// The audio source's own range bounds the raised value.
void SoundSpawnBehaviourIncreasePitch::OnSoundContinue(engine::AudioSource& source) {
    source.SetPitch(source.GetPitch() + PITCH_STEP);
}

}  // namespace BraskEngine
