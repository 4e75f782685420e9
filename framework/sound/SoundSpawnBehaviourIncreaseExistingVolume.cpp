#include "framework/sound/SoundSpawnBehaviourIncreaseExistingVolume.h"

#include "engine/audio/AudioSource.h"

namespace BraskEngine {

// The audio source's own range bounds the raised value.
void SoundSpawnBehaviourIncreaseExistingVolume::OnSoundContinue(engine::AudioSource& source) {
    source.SetVolume(source.GetVolume() + VOLUME_STEP);
}

}  // namespace BraskEngine
