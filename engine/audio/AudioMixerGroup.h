#pragma once

#include "engine/systems/AssetTable.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine {

class AudioMixer;

// A group of a mixer that sources play into, referred to in data files as "<mixer>/<group>".
// A group may have a parent group of the same mixer, into which it plays, and may take its level
// from an exposed parameter of the mixer (in decibels); without one its level is 0 dB. A handle to a
// group keeps its mixer alive.
class AudioMixerGroup {
public:
    static constexpr const char* KIND = "audio mixer group";

    AudioMixerGroup(AudioMixer& mixer, std::string name, std::string volumeParameter = {})
        : _mixer(mixer), _name(std::move(name)), _volumeParameter(std::move(volumeParameter)) {}

    static std::shared_ptr<AudioMixerGroup> Find(std::string_view reference);

    const std::string& Name() const { return _name; }
    std::string Reference() const;
    AudioMixer& GetAudioMixer() const { return _mixer; }
    // The group this one plays into, or null.
    const AudioMixerGroup* GetParent() const { return _parent; }
    // The exposed parameter that sets the group's level, or empty.
    const std::string& GetVolumeParameter() const { return _volumeParameter; }

    // The group's own level in decibels: its parameter's value, else 0.
    float GetVolumeDecibels() const;
    // The linear gain of the group and the groups above it: the product of 10^(level / 20) over the
    // chain, a level of -80 dB or below counting as silence (0).
    float GetEffectiveGain() const;

private:
    friend class AudioMixer;

    AudioMixer& _mixer;
    std::string _name;
    std::string _volumeParameter;
    const AudioMixerGroup* _parent = nullptr;  // a group of the same mixer, never this one or below it
};

}  // namespace engine
