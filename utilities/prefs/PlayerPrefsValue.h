#pragma once

#include "engine/core/Delegate.h"
#include "engine/runtime/DeviceStore.h"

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
    using DGetDefaultValue = engine::Delegate<T()>;

    // Nothing is read at construction; the cache starts empty.
    PlayerPrefsValue(std::string key, DGetValue getValue, DSetValue setValue, T defaultValue, bool saveOnSet)
        : _defaultValue(std::move(defaultValue)),
          _key(std::move(key)),
          _getValue(std::move(getValue)),
          _setValue(std::move(setValue)),
          _saveOnSet(saveOnSet) {}

    // The default is asked of the provider at every use.
    PlayerPrefsValue(std::string key, DGetValue getValue, DSetValue setValue, DGetDefaultValue getDefaultValue,
                     bool saveOnSet)
        : _defaultValue(),
          _key(std::move(key)),
          _getValue(std::move(getValue)),
          _setValue(std::move(setValue)),
          _getDefaultValue(std::move(getDefaultValue)),
          _saveOnSet(saveOnSet) {}

    T _pValue() {
        if (!_value) _value = engine::DeviceStore::HasKey(_key) ? _getValue(_key, _pDefaultValue()) : _pDefaultValue();
        return *_value;
    }

    void _pValue(T value) {
        if (_value && *_value == value) return;
        _value = std::move(value);
        _setValue(_key, *_value);
        if (_saveOnSet) engine::DeviceStore::Save();
    }

    T _pDefaultValue() const { return _getDefaultValue ? _getDefaultValue() : _defaultValue; }

    // Empties the cache and deletes the key.
    void Delete() {
        _value.reset();
        engine::DeviceStore::DeleteKey(_key);
        if (_saveOnSet) engine::DeviceStore::Save();
    }

private:
    std::optional<T> _value;
    T _defaultValue;
    std::string _key;
    DGetValue _getValue;
    DSetValue _setValue;
    DGetDefaultValue _getDefaultValue;
    bool _saveOnSet;
};

}  // namespace BraskEngine
