#pragma once

#include "engine/core/Delegate.h"

#include <optional>
#include <utility>

namespace BraskEngine {

// The cache and the default of a cached value (PlayerPrefsValue, SaveDataValue): empty until the first read
// or write; the default is fixed, or asked of a provider at every use.
//   T value = _cache.Get([&](const T& defaultValue) { return Has() ? Read(defaultValue) : defaultValue; });
//   if (_cache.Set(newValue)) Write(_cache.Cached());
template <class T>
class ValueCache {
public:
    using DGetDefaultValue = engine::Delegate<T()>;

    explicit ValueCache(T defaultValue) : _defaultValue(std::move(defaultValue)) {}
    explicit ValueCache(DGetDefaultValue getDefaultValue)
        : _defaultValue(), _getDefaultValue(std::move(getDefaultValue)) {}

    T DefaultValue() const { return _getDefaultValue ? _getDefaultValue() : _defaultValue; }

    // The cached value; an empty cache is filled with `read(default)` first.
    template <class Read>
    const T& Get(const Read& read) {
        if (!_value) _value = read(DefaultValue());
        return *_value;
    }

    // Caches the value; false, changing nothing, when an equal value is cached already.
    bool Set(T value) {
        if (_value && *_value == value) return false;
        _value = std::move(value);
        return true;
    }

    // The value cached; only after Get or a Set that answered true.
    const T& Cached() const { return *_value; }
    void Clear() { _value.reset(); }

private:
    std::optional<T> _value;
    T _defaultValue;
    DGetDefaultValue _getDefaultValue;
};

}  // namespace BraskEngine
