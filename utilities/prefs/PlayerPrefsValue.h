#pragma once

#include "engine/core/Delegate.h"
#include "engine/runtime/DeviceStore.h"
#include "utilities/prefs/ValueCache.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace BraskEngine {

// One typed value under one key of the device store, cached: the first read fills the cache from the
// store (or with the default when the key is missing), later reads answer the cache, and a write of
// the value already cached does nothing. With save-on-set the store is written to disk after every
// real change. A copy carries its own cache. Keys written this way are not listed in the device-store
// index of PlayerPrefsFacade.
//   PlayerPrefsValue<engine::DateTime> closed("AOCE_ACT", &PlayerPrefsUtils::GetDateTime,
//                                             &PlayerPrefsUtils::SetDateTime, engine::DateTime::MinValue(), false);
//   closed._pValue(now);
template <class T>
class PlayerPrefsValue {
public:
    using DGetValue = engine::Delegate<T(std::string_view key, T defaultValue)>;
    using DSetValue = engine::Delegate<void(std::string_view key, T value)>;
    using DGetDefaultValue = typename ValueCache<T>::DGetDefaultValue;

    // Nothing is read at construction; the cache starts empty.
    PlayerPrefsValue(std::string key, DGetValue getValue, DSetValue setValue, T defaultValue, bool saveOnSet)
        : _cache(std::move(defaultValue)),
          _key(std::move(key)),
          _getValue(std::move(getValue)),
          _setValue(std::move(setValue)),
          _saveOnSet(saveOnSet) {}

    // The default is asked of the provider at every use.
    PlayerPrefsValue(std::string key, DGetValue getValue, DSetValue setValue, DGetDefaultValue getDefaultValue,
                     bool saveOnSet)
        : _cache(std::move(getDefaultValue)),
          _key(std::move(key)),
          _getValue(std::move(getValue)),
          _setValue(std::move(setValue)),
          _saveOnSet(saveOnSet) {}

    T _pValue() {
        return _cache.Get([this](const T& defaultValue) {
            return engine::DeviceStore::HasKey(_key) ? _getValue(_key, defaultValue) : defaultValue;
        });
    }

    void _pValue(T value) {
        if (!_cache.Set(std::move(value))) return;
        _setValue(_key, _cache.Cached());
        if (_saveOnSet) engine::DeviceStore::Save();
    }

    T _pDefaultValue() const { return _cache.DefaultValue(); }

    // Empties the cache and deletes the key.
    void Delete() {
        _cache.Clear();
        engine::DeviceStore::DeleteKey(_key);
        if (_saveOnSet) engine::DeviceStore::Save();
    }

private:
    ValueCache<T> _cache;
    std::string _key;
    DGetValue _getValue;
    DSetValue _setValue;
    bool _saveOnSet;
};

}  // namespace BraskEngine
