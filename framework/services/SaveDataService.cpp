/*
 * Forwards every save-data request to the one provider that InstallProvider put in a
 * function-local static. While that pointer is null, the three group calls answer null, so callers
 * must test the group they get; the event accessor answers a local stand-by event instead, so
 * subscribing needs no test.
 */
#include "framework/services/SaveDataService.h"

#include <utility>

namespace BraskEngine {

namespace {

// Built on first use, so a provider can be installed even from another file's static initialiser.
std::shared_ptr<SaveDataService::IProvider>& InstalledProvider() {
    static std::shared_ptr<SaveDataService::IProvider> provider;
    return provider;
}

}  // namespace

void SaveDataService::InstallProvider(std::shared_ptr<IProvider> provider) {
    InstalledProvider() = std::move(provider);
}

SaveDataService::GroupPtr SaveDataService::FindOrCreateSaveDataGroup(std::string_view groupId) {
    const auto& provider = InstalledProvider();
    return provider ? provider->FindOrCreateSaveDataGroup(groupId) : nullptr;
}

SaveDataService::GroupPtr SaveDataService::CreateSaveDataGroup(std::string_view groupId) {
    const auto& provider = InstalledProvider();
    return provider ? provider->CreateSaveDataGroup(groupId) : nullptr;
}

SaveDataService::GroupPtr SaveDataService::GlobalSaveDataGroup() {
    const auto& provider = InstalledProvider();
    return provider ? provider->GlobalSaveDataGroup() : nullptr;
}

engine::Event<>& SaveDataService::_pOnSave() {
    // Never raised: there is no save data to save.
    static engine::Event<> withoutSaveData;
    const auto& provider = InstalledProvider();
    return provider ? provider->_pOnSave() : withoutSaveData;
}

}  // namespace BraskEngine
