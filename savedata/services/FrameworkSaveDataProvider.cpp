/*
 * Serves the framework's save-data interface by passing its calls on to SaveDataFacade or directly
 * to a SaveDataGroup. The provider hands out FacadeGroup wrappers that hold either a group or
 * null, where null stands for the global group. The provider is installed during static
 * initialization, as the side effect of a constant's initializer.
 */
#include "savedata/facade/SaveDataFacade.h"
#include "savedata/group/SaveDataGroup.h"

#include "framework/services/SaveDataService.h"

#include <memory>
#include <utility>

// The framework's save-data service (its timers), served by the save-data facade and its groups.
namespace BraskEngine::SaveData {

namespace {

// A named group, or (without one) the group "global" of whichever engine runs at the time of the call.
class FacadeGroup final : public SaveDataService::IGroup {
public:
    explicit FacadeGroup(SaveDataGroupPtr group = nullptr) : _group(std::move(group)) {}

    bool HasKey(std::string_view key) const override { return SaveDataFacade::HasKey(key, _group); }
    bool GetBool(std::string_view key, bool defaultValue) const override {
        return SaveDataFacade::GetBool(key, defaultValue, _group);
    }
    void SetBool(std::string_view key, bool value) override { SaveDataFacade::SetBool(key, value, _group); }
    void DeleteKey(std::string_view key) override { SaveDataFacade::DeleteKey(key, _group); }
    float GetFloat(std::string_view key, float defaultValue) const override {
        return SaveDataFacade::GetFloat(key, defaultValue, _group);
    }
    void SetFloat(std::string_view key, float value) override { SaveDataFacade::SetFloat(key, value, _group); }
    std::optional<std::string> GetString(std::string_view key,
                                         const std::optional<std::string>& defaultValue) const override {
        // Strings are read from the group itself, so a null group has to be resolved by Group()
        // first. The bool, float and key calls hand the null on to the facade instead.
        return Group()->GetString(key, defaultValue);
    }
    void SetString(std::string_view key, const std::optional<std::string>& value) override {
        Group()->SetString(key, value);
    }

private:
    const SaveDataGroupPtr& Group() const { return _group ? _group : SaveDataFacade::GlobalData(); }

    SaveDataGroupPtr _group;
};

class FacadeProvider final : public SaveDataService::IProvider {
public:
    SaveDataService::GroupPtr FindOrCreateSaveDataGroup(std::string_view groupId) override {
        return Wrap(SaveDataFacade::FindOrCreateSaveDataGroup(groupId));
    }
    SaveDataService::GroupPtr CreateSaveDataGroup(std::string_view groupId) override {
        return Wrap(SaveDataFacade::CreateSaveDataGroup(groupId));
    }
    // Each call makes a new wrapper, so two results are different pointers although they reach the
    // same data.
    SaveDataService::GroupPtr GlobalSaveDataGroup() override { return std::make_shared<FacadeGroup>(); }
    engine::Event<>& _pOnSave() override { return SaveDataFacade::_pOnSave(); }

private:
    static SaveDataService::GroupPtr Wrap(SaveDataGroupPtr group) {
        // A null from the facade must stay null: wrapped in a FacadeGroup it would stand for the
        // global group, and the caller would read and write there.
        return group ? std::make_shared<FacadeGroup>(std::move(group)) : nullptr;
    }
};

[[maybe_unused]] const bool installed = (SaveDataService::InstallProvider(std::make_shared<FacadeProvider>()), true);

}  // namespace

}  // namespace BraskEngine::SaveData
