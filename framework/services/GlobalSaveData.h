#pragma once

#include <memory>
#include <string_view>

namespace BraskEngine {

// The player's settings that the framework keeps in the save data's global group (the sound volumes).
// Until the save data installs itself, reads answer the default and writes keep nothing.
//   float music = GlobalSaveData::GetFloat("SOUND_MUSVOL", 0.5f);
//   GlobalSaveData::SetFloat("SOUND_MUSVOL", music);
class GlobalSaveData {
public:
    class IStore {
    public:
        virtual ~IStore() = default;
        virtual float GetFloat(std::string_view key, float defaultValue) const = 0;
        virtual void SetFloat(std::string_view key, float value) = 0;
    };

    GlobalSaveData() = delete;

    static float GetFloat(std::string_view key, float defaultValue);
    static void SetFloat(std::string_view key, float value);
    // Null goes back to keeping nothing.
    static void Install(std::shared_ptr<IStore> store);
};

}  // namespace BraskEngine
