/*
 * Describes an effect group's fields to the engine's type system and serves the group to a voice:
 * a random clip per call, and its playback settings written to an audio source. The mixer group
 * and the pool priority are described here but not written to the source.
 */
#include "framework/sound/SoundFacadeSoundEffectInfo.h"

#include "utilities/collections/CollectionExtensions.h"

#include "engine/core/TypeBuilder.h"

namespace BraskEngine {

void SoundFacadeSoundEffectInfo::Describe(engine::RecordBuilder<SoundFacadeSoundEffectInfo>& type) {
    ENGINE_FIELD(type, soundGroupName);
    ENGINE_FIELD(type, audioClips);
    ENGINE_FIELD(type, mixer);
    ENGINE_FIELD(type, poolPriority);
    ENGINE_FIELD(type, volume);
    ENGINE_FIELD(type, pitch);
    ENGINE_FIELD(type, pan);
    ENGINE_FIELD(type, space);
    ENGINE_FIELD(type, reverbZoneMix);
    ENGINE_FIELD(type, dopplerLevel);
    ENGINE_FIELD(type, rolloffMode);
    ENGINE_FIELD(type, minDistance);
    ENGINE_FIELD(type, spread);
    ENGINE_FIELD(type, maxDistance);
}

std::shared_ptr<engine::AudioClip> SoundFacadeSoundEffectInfo::GetClip() const {
    return CollectionExtensions::GetRandom(audioClips);
}

// Sets every playback field anew, so a volume or pitch that a spawn behaviour raised on the source
// does not carry over into the next sound.
void SoundFacadeSoundEffectInfo::ApplySettings(engine::AudioSource& source) const {
    source.SetVolume(volume);
    source.SetPanStereo(pan);
    source.SetSpatialBlend(space);
    source.SetDopplerLevel(dopplerLevel);
    source.SetSpread(spread);
    source.SetReverbZoneMix(reverbZoneMix);
    source.SetRolloffMode(rolloffMode);
    source.SetMinDistance(minDistance);
    source.SetMaxDistance(maxDistance);
    source.SetPitch(pitch);
}

}  // namespace BraskEngine
