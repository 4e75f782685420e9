/*
 * Routes the framework's float settings into the save facade without naming a group, so they land
 * in "global" and writes are refused while save data is locked.
 */
#include "savedata/facade/SaveDataFacade.h"

#include "framework/services/GlobalSaveData.h"

#include <memory>

namespace BraskEngine::SaveData {

namespace {

// The framework's settings go to the global group.
class GlobalGroupStore final : public GlobalSaveData::IStore {
public:
    float GetFloat(std::string_view key, float defaultValue) const override {
        return SaveDataFacade::GetFloat(key, defaultValue);
    }
    void SetFloat(std::string_view key, float value) override { SaveDataFacade::SetFloat(key, value); }
};

// The comma expression runs Install during static initialization.
[[maybe_unused]] const bool globalStoreInstalled =
    (GlobalSaveData::Install(std::make_shared<GlobalGroupStore>()), true);

}  // namespace

}  // namespace BraskEngine::SaveData
