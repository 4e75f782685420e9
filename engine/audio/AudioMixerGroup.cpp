#include "engine/audio/AudioMixerGroup.h"

#include "engine/audio/AudioMixer.h"

namespace engine {

std::string AudioMixerGroup::Reference() const { return _mixer.Name() + "/" + _name; }

std::shared_ptr<AudioMixerGroup> AudioMixerGroup::Find(std::string_view reference) {
    const size_t slash = reference.find('/');
    if (slash == std::string_view::npos) return nullptr;
    return AudioMixer::FindGroup(AudioMixer::Find(reference.substr(0, slash)), reference.substr(slash + 1));
}

}  // namespace engine
