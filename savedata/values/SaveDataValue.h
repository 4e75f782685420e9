#pragma once

#include "savedata/facade/SaveDataFacade.h"
#include "savedata/group/SaveDataGroup.h"

#include "engine/core/Delegate.h"
#include "utilities/prefs/ValueCache.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace BraskEngine::SaveData {

// One typed value under one key of a save-data group, cached, read and written through the save-data
// facade: the first read fills the cache (the reader's answer when the group holds the key, else the
// default), later reads answer the cache, and a write of the value already cached does nothing. With
// save-on-set every real change and every Delete saves all groups (SaveDataFacade::Save). A copy carries
// its own cache; a change of the stored value by other code is not seen until Delete empties the cache.
//   SaveDataValue<float> elapsed("ST_E", &SaveDataFacade::GetFloat, &SaveDataFacade::SetFloat, 0.0f, "ST");
//   elapsed._pValue(elapsed._pValue() + dt);
template <class T>
class SaveDataValue {
public:
    static constexpr std::string_view LOG_TAG = "[SaveDataValue] ";

    using DGetValue = engine::Delegate<T(std::string_view key, T defaultValue, const SaveDataGroupPtr& group)>;
    using DSetValue = engine::Delegate<void(std::string_view key, T value, const SaveDataGroupPtr& group)>;
    using DGetDefaultValue = typename ValueCache<T>::DGetDefaultValue;

    // Nothing is read at construction; the cache starts empty.
    SaveDataValue(std::string key, DGetValue getValue, DSetValue setValue, T defaultValue, SaveDataGroupPtr group,
                  bool saveOnSet = false)
        : SaveDataValue(std::move(key), std::move(getValue), std::move(setValue),
                        ValueCache<T>(std::move(defaultValue)), std::move(group), saveOnSet) {}

    // The default is asked of the provider at every use.
    SaveDataValue(std::string key, DGetValue getValue, DSetValue setValue, DGetDefaultValue getDefaultValue,
                  SaveDataGroupPtr group, bool saveOnSet = false)
        : SaveDataValue(std::move(key), std::move(getValue), std::move(setValue),
                        ValueCache<T>(std::move(getDefaultValue)), std::move(group), saveOnSet) {}

    // The group is found or made at once (SaveDataFacade::FindOrCreateSaveDataGroup).
    SaveDataValue(std::string key, DGetValue getValue, DSetValue setValue, T defaultValue, std::string_view groupId,
                  bool saveOnSet = false)
        : SaveDataValue(std::move(key), std::move(getValue), std::move(setValue), std::move(defaultValue),
                        SaveDataFacade::FindOrCreateSaveDataGroup(groupId), saveOnSet) {}

    SaveDataValue(std::string key, DGetValue getValue, DSetValue setValue, DGetDefaultValue getDefaultValue,
                  std::string_view groupId, bool saveOnSet = false)
        : SaveDataValue(std::move(key), std::move(getValue), std::move(setValue), std::move(getDefaultValue),
                        SaveDataFacade::FindOrCreateSaveDataGroup(groupId), saveOnSet) {}

    T _pValue() {
        return _cache.Get([this](const T& defaultValue) {
            return SaveDataFacade::HasKey(_key, _group) ? _getValue(_key, defaultValue, _group) : defaultValue;
        });
    }

    void _pValue(T value) {
        if (!_cache.Set(std::move(value))) return;
        _setValue(_key, _cache.Cached(), _group);
        if (_saveOnSet) SaveDataFacade::Save({});
    }

    T _pDefaultValue() const { return _cache.DefaultValue(); }

    // Empties the cache and deletes the key.
    void Delete() {
        _cache.Clear();
        SaveDataFacade::DeleteKey(_key, _group);
        if (_saveOnSet) SaveDataFacade::Save({});
    }

    const SaveDataGroupPtr& _pGroup() const { return _group; }

private:
    SaveDataValue(std::string key, DGetValue getValue, DSetValue setValue, ValueCache<T> cache, SaveDataGroupPtr group,
                  bool saveOnSet)
        : _group(std::move(group)),
          _cache(std::move(cache)),
          _key(std::move(key)),
          _getValue(std::move(getValue)),
          _setValue(std::move(setValue)),
          _saveOnSet(saveOnSet) {}

    SaveDataGroupPtr _group;
    ValueCache<T> _cache;
    std::string _key;
    DGetValue _getValue;
    DSetValue _setValue;
    bool _saveOnSet;
};

}  // namespace BraskEngine::SaveData
