#pragma once

#include "framework/services/SaveDataService.h"
#include "utilities/prefs/ValueCache.h"

#include <string>
#include <string_view>
#include <utility>

namespace BraskEngine {

// One typed value under one key of a save group, reached through SaveDataService and cached as the save
// data's own cached values are: the group is found or made once, at construction; the first read fills
// the cache (the stored value when the group holds the key, else the default), later reads answer the
// cache; a write of the value already cached does nothing, any other is cached and handed to the group,
// which keeps it until the next save of all groups. Without a group the value lives in the cache alone.
//   SavedValue<float> seconds("LEVEL_1", &SaveDataService::IGroup::GetFloat, &SaveDataService::IGroup::SetFloat,
//                             0.0f, "SAFETIMER");
template <class T>
class SavedValue {
public:
    using DGetValue = T (SaveDataService::IGroup::*)(std::string_view key, T defaultValue) const;
    using DSetValue = void (SaveDataService::IGroup::*)(std::string_view key, T value);

    SavedValue(std::string key, DGetValue getValue, DSetValue setValue, T defaultValue, std::string_view groupId)
        : _group(SaveDataService::FindOrCreateSaveDataGroup(groupId)),
          _cache(std::move(defaultValue)),
          _key(std::move(key)),
          _getValue(getValue),
          _setValue(setValue) {}

    T _pValue() {
        return _cache.Get([this](const T& defaultValue) {
            return _group && _group->HasKey(_key) ? ((*_group).*_getValue)(_key, defaultValue) : defaultValue;
        });
    }

    void _pValue(T value) {
        if (!_cache.Set(std::move(value))) return;
        if (_group) ((*_group).*_setValue)(_key, _cache.Cached());
    }

    const std::string& _pKey() const { return _key; }

private:
    SaveDataService::GroupPtr _group;
    ValueCache<T> _cache;
    std::string _key;
    DGetValue _getValue;
    DSetValue _setValue;
};

}  // namespace BraskEngine
