/*
 * Passes float settings to the one installed store and shares its ownership until another replaces
 * it. Without a store, a read after SetFloat(key, 0.8f) still answers the caller's default.
 */
#include "framework/services/GlobalSaveData.h"

#include <utility>

namespace BraskEngine {

namespace {

std::shared_ptr<GlobalSaveData::IStore>& InstalledStore() {
    static std::shared_ptr<GlobalSaveData::IStore> store;
    return store;
}

}  // namespace

float GlobalSaveData::GetFloat(std::string_view key, float defaultValue) {
    const auto& store = InstalledStore();
    return store ? store->GetFloat(key, defaultValue) : defaultValue;
}

void GlobalSaveData::SetFloat(std::string_view key, float value) {
    if (const auto& store = InstalledStore()) store->SetFloat(key, value);
}

void GlobalSaveData::Install(std::shared_ptr<IStore> store) { InstalledStore() = std::move(store); }

}  // namespace BraskEngine
