#pragma once

#include "engine/core/Event.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace BraskEngine {

// What the framework needs of the save data (a higher layer): typed values under the keys of named save
// groups, and the event raised at the start of every save of all groups. The save data installs its
// provider as the program starts; without one no group exists (reads answer their defaults, nothing is
// stored) and the save event never fires.
//   SaveDataService::GroupPtr timers = SaveDataService::FindOrCreateSaveDataGroup("SAFETIMER");
//   SaveDataService::_pOnSave().Subscribe(&SafeTimer::OnSave);
//   if (auto global = SaveDataService::GlobalSaveDataGroup()) global->SetFloat("SOUND_MUSVOL", music);
class SaveDataService {
public:
    // One save group, as the save data's facade reaches it (the facade's refusals while the save data is
    // locked included).
    class IGroup {
    public:
        virtual ~IGroup() = default;
        virtual bool HasKey(std::string_view key) const = 0;
        virtual bool GetBool(std::string_view key, bool defaultValue) const = 0;
        virtual void SetBool(std::string_view key, bool value) = 0;
        virtual void DeleteKey(std::string_view key) = 0;
        virtual float GetFloat(std::string_view key, float defaultValue) const = 0;
        virtual void SetFloat(std::string_view key, float value) = 0;
        // The group's own text access (not refused while locked).
        virtual std::optional<std::string> GetString(std::string_view key,
                                                     const std::optional<std::string>& defaultValue) const = 0;
        virtual void SetString(std::string_view key, const std::optional<std::string>& value) = 0;
    };
    using GroupPtr = std::shared_ptr<IGroup>;

    class IProvider {
    public:
        virtual ~IProvider() = default;
        // The named group, made on first use; none when that is refused.
        virtual GroupPtr FindOrCreateSaveDataGroup(std::string_view groupId) = 0;
        // A new group; an existing id is logged and its group answered; none when refused.
        virtual GroupPtr CreateSaveDataGroup(std::string_view groupId) = 0;
        // The save data's group "global", which holds the player's settings (the sound volumes).
        virtual GroupPtr GlobalSaveDataGroup() = 0;
        virtual engine::Event<>& _pOnSave() = 0;
    };

    SaveDataService() = delete;

    static void InstallProvider(std::shared_ptr<IProvider> provider);
    static GroupPtr FindOrCreateSaveDataGroup(std::string_view groupId);
    static GroupPtr CreateSaveDataGroup(std::string_view groupId);
    static GroupPtr GlobalSaveDataGroup();
    static engine::Event<>& _pOnSave();
};

}  // namespace BraskEngine
