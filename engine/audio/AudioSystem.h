#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/systems/AssetTable.h"
#include "engine/systems/ComponentList.h"

#include <vector>

namespace engine {

class AudioListener;
class AudioSource;
class Resources;

// The (silent) audio of one engine: the clip and mixer tables, the sources, which the frame's audio
// phase advances on unscaled frame time in creation order, and the listeners. Tests observe which
// sources play which clips and the mixers' parameter values.
class AudioSystem {
public:
    explicit AudioSystem(Resources& resources);
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;
    ~AudioSystem();

    AssetTable<AudioClip>& Clips() { return _clips; }
    AssetTable<AudioMixer>& Mixers() { return _mixers; }
    ComponentList<AudioSource>& Sources() { return _sources; }
    ComponentList<AudioListener>& Listeners() { return _listeners; }

    // The sources playing now (paused ones included), in creation order.
    std::vector<AudioSource*> PlayingSources();
    // The first active and enabled listener, or null.
    AudioListener* ActiveListener() const;

    void Advance(float unscaledDeltaTime);

private:
    AssetTable<AudioClip> _clips;
    AssetTable<AudioMixer> _mixers;
    ComponentList<AudioSource> _sources;
    ComponentList<AudioListener> _listeners;
};

}  // namespace engine
