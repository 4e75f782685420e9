#pragma once

#include "engine/core/EnumNames.h"
#include "engine/resources/LoadedInstances.h"
#include "engine/systems/AssetTable.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

// How a clip's samples are held: decoded at load, kept compressed in memory, or read from storage while
// playing.
enum class AudioClipLoadType { DecompressOnLoad, CompressedInMemory, Streaming };
ENGINE_ENUM_NAMES(AudioClipLoadType, DecompressOnLoad, CompressedInMemory, Streaming)

// A sound: a name, its length in seconds, its channels and sample rate and how it is loaded; the
// headless engine plays it silently. Clips are data, listed in the resource data file
// "Assets/AudioClips": [ {"name": "GUI_SELECT", "length": 0.4}, ... ] (one channel at 44100 Hz, decoded
// at load); fields and data files refer to them by name. Shared by reference, compared by identity.
class AudioClip : public TrackedInstance<AudioClip> {
public:
    static constexpr const char* KIND = "audio clip";
    static constexpr int DEFAULT_FREQUENCY = 44100;
    // Above 8 channels (or below 1) a clip is taken as mono; a rate outside 1 .. 192000 as 44100 Hz.
    static constexpr int MAX_CHANNELS = 8;
    static constexpr int MAX_FREQUENCY = 192000;

    AudioClip(std::string name, float length, int channels = 1, int frequency = DEFAULT_FREQUENCY,
              AudioClipLoadType loadType = AudioClipLoadType::DecompressOnLoad)
        : _name(std::move(name)),
          _length(length > 0.0f ? length : 0.0f),
          _channels(channels >= 1 && channels <= MAX_CHANNELS ? channels : 1),
          _frequency(frequency >= 1 && frequency <= MAX_FREQUENCY ? frequency : DEFAULT_FREQUENCY),
          _loadType(loadType) {}

    static std::shared_ptr<AudioClip> Find(std::string_view name);
    static std::shared_ptr<AudioClip> FromData(const nlohmann::json& entry);

    const std::string& Name() const { return _name; }
    const std::string& Reference() const { return _name; }
    float Length() const { return _length; }
    int Channels() const { return _channels; }
    int Frequency() const { return _frequency; }
    AudioClipLoadType LoadType() const { return _loadType; }
    // The bytes its samples take on the device: 16-bit samples of every channel when decoded at load, a
    // tenth of that compressed, and a 64 KB buffer when streamed.
    int64_t RuntimeMemorySize() const;

private:
    std::string _name;
    float _length;
    int _channels;
    int _frequency;
    AudioClipLoadType _loadType;
};

}  // namespace engine
