/*
 * Describes the fields of a music group to the engine's type builder and picks the clip to play.
 */
#include "framework/sound/SoundFacadeMusicInfo.h"

#include "utilities/collections/CollectionExtensions.h"

#include "engine/core/TypeBuilder.h"

namespace BraskEngine {

void SoundFacadeMusicInfo::Describe(engine::RecordBuilder<SoundFacadeMusicInfo>& type) {
    ENGINE_FIELD(type, musicGroupName);
    ENGINE_FIELD(type, audioClips);
    ENGINE_FIELD(type, resourceLoadedAudioClips);
    ENGINE_FIELD(type, volume);
    ENGINE_FIELD(type, pan);
}

// A clip resource is found by its path in the engine's clip table.
std::shared_ptr<engine::AudioClip> SoundFacadeMusicInfo::GetClip() const {
    // Each list is checked before GetRandom draws from it, and resource paths count only while
    // audioClips is empty, so a group with both never uses its paths.
    if (!audioClips.empty()) return CollectionExtensions::GetRandom(audioClips);
    if (!resourceLoadedAudioClips.empty()) {
        return engine::AudioClip::Find(CollectionExtensions::GetRandom(resourceLoadedAudioClips));
    }
    return nullptr;
}

}  // namespace BraskEngine
