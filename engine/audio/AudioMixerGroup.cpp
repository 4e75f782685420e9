/*
 * Resolves group references and turns decibel levels into a linear gain along the chain of
 * parents.
 */
#include "engine/audio/AudioMixerGroup.h"

#include "engine/audio/AudioMixer.h"

#include <cmath>

namespace engine {

std::string AudioMixerGroup::Reference() const { return _mixer.Name() + "/" + _name; }

std::shared_ptr<AudioMixerGroup> AudioMixerGroup::Find(std::string_view reference) {
    // Splits at the first slash, so a group's name may contain one but a mixer's may not.
    const size_t slash = reference.find('/');
    if (slash == std::string_view::npos) return nullptr;
    return AudioMixer::FindGroup(AudioMixer::Find(reference.substr(0, slash)), reference.substr(slash + 1));
}

float AudioMixerGroup::GetVolumeDecibels() const {
    if (_volumeParameter.empty()) return 0.0f;
    return _mixer.GetFloat(_volumeParameter).value_or(0.0f);
}

float AudioMixerGroup::GetEffectiveGain() const {
    float gain = 1.0f;
    for (const AudioMixerGroup* group = this; group != nullptr; group = group->_parent) {
        const float decibels = group->GetVolumeDecibels();
        // One silent group silences the whole chain.
        if (decibels <= AudioMixer::SILENCE_DECIBELS) return 0.0f;
        // Two groups at -20 dB each give 0.1 * 0.1 = 0.01.
        gain *= std::pow(10.0f, decibels / 20.0f);
    }
    return gain;
}

}  // namespace engine
