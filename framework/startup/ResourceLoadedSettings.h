#pragma once

#include "framework/startup/RunStatics.h"
#include "framework/startup/SerializableWrapper.h"

#include "engine/core/TypeRegistry.h"

#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>

namespace BraskEngine {

// Settings loaded once from a resource: AssetT, the concrete data asset class, derives from
// ResourceLoadedSettings<AssetT, SettingsT> and holds one SettingsT record. The first asset that loads
// is kept for the run, whatever name later calls pass; until one loads, every call tries again.
//   const NotificationSettings* settings = NotificationSettingsAsset::GetSettings("Settings/Notifications");
template <class AssetT, class SettingsT>
class ResourceLoadedSettings : public SerializableWrapper<SettingsT> {
public:
    // The kept asset's settings, or null when no asset loads.
    static const SettingsT* GetSettings(std::string_view resourceName) {
        const std::shared_ptr<AssetT> asset = GetInstance(resourceName);
        return asset ? &asset->_pData() : nullptr;
    }
    // Whether an asset is kept or loads now.
    static bool Exists(std::string_view resourceName) { return GetInstance(resourceName) != nullptr; }

    // "[ResourceLoadedSettings:" + the settings' full class name + "] ".
    static std::string LogTag() {
        return "[ResourceLoadedSettings:" + engine::TypeRegistry::CppName(typeid(SettingsT)) + "] ";
    }

    // The held settings are the asset's field "_data".
    static void Describe(engine::RecordBuilder<AssetT>& r) { SerializableWrapper<SettingsT>::DescribeData(r); }

protected:
    ResourceLoadedSettings() = default;

private:
    static std::shared_ptr<AssetT> GetInstance(std::string_view resourceName) {
        if (!_instance) {
            RunStatics::Register(&ResetStatics);
            _instance = ScriptableObject::Load<AssetT>(resourceName);
        }
        return _instance;
    }
    static void ResetStatics() { _instance.reset(); }

    inline static std::shared_ptr<AssetT> _instance;
};

}  // namespace BraskEngine
