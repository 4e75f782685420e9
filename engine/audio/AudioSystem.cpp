/*
 * Holds the clip and mixer tables and the lists of sources and listeners, and steps the sources
 * that are active and enabled.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"

namespace engine {

AudioSystem::AudioSystem(Resources& resources)
    : _clips(resources, "Assets/AudioClips"), _mixers(resources, "Assets/AudioMixers") {}

AudioSystem::~AudioSystem() = default;

// Collects plain pointers that own nothing, so the list is a snapshot to use before sources are
// removed.
std::vector<AudioSource*> AudioSystem::PlayingSources() {
    std::vector<AudioSource*> playing;
    _sources.ForEach([&playing](AudioSource& source) {
        if (source.IsPlaying()) playing.push_back(&source);
    });
    return playing;
}

AudioListener* AudioSystem::ActiveListener() const {
    // Searched anew at each call, so enabling or disabling a listener needs no bookkeeping here.
    return _listeners.FindFirst([](const AudioListener& listener) { return listener.IsActiveAndEnabled(); });
}

void AudioSystem::Advance(float unscaledDeltaTime) {
    _sources.ForEach([unscaledDeltaTime](AudioSource& source) {
        if (source.IsActiveAndEnabled()) source.Advance(unscaledDeltaTime);
    });
}

}  // namespace engine
