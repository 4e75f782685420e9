/*
 * Finds clips by name in the running engine's clip table, builds them from data entries and
 * estimates their memory.
 */
#include "engine/audio/AudioClip.h"

#include "engine/runtime/Engine.h"

namespace engine {

std::shared_ptr<AudioClip> AudioClip::Find(std::string_view name) {
    return Engine::Current().GetAudio().Clips().Find(name);
}

int64_t AudioClip::RuntimeMemorySize() const {
    constexpr int64_t STREAM_BUFFER = int64_t{64} * 1024;
    // The frames are cut to a whole number before channels and 2 bytes a sample multiply them: 0.4
    // s of mono at 44100 Hz is 17640 frames, 35280 bytes.
    const auto decoded = static_cast<int64_t>(static_cast<double>(_length) * _frequency) * _channels * 2;
    switch (_loadType) {
        case AudioClipLoadType::DecompressOnLoad: return decoded;
        case AudioClipLoadType::CompressedInMemory: return decoded / 10;
        case AudioClipLoadType::Streaming: return STREAM_BUFFER;
    }
    return decoded;
}

std::shared_ptr<AudioClip> AudioClip::FromData(const nlohmann::json& entry) {
    return std::make_shared<AudioClip>(entry.at("name").get<std::string>(), entry.at("length").get<float>());
}

}  // namespace engine
