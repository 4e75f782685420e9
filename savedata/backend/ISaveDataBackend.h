#pragma once

#include "engine/core/Delegate.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace BraskEngine {

// The result of an asynchronous load or save: whether it succeeded.
using DOnLoadSaveResult = engine::Delegate<void(bool success)>;

// A store of saved values (the device store, a buffer written whole to the cloud save, ...), through
// which a save-data group reads and writes, so that a group can move between stores. What a group
// relies on from every backend:
// - HasKey tells whether a value is stored under the key; a typed get answers the default when
//   nothing is stored;
// - a set stores at once (in the backend's memory or its store);
// - Load and Save answer their callback exactly once, at once or later (possibly on another thread);
//   an empty callback is allowed;
// - _pIsAccessible and the accessible-state event tell when a backend that was not accessible
//   becomes accessible.
class ISaveDataBackend {
public:
    using Action = engine::Delegate<void()>;

    virtual ~ISaveDataBackend() = default;

    // The backend's id, shown in logs.
    virtual std::string _pSaveDataBackendId() const = 0;
    // Whether the backend can load and save now.
    virtual bool _pIsAccessible() const = 0;
    virtual void Add_pOnAccessibleStateChanged(Action handler) = 0;
    virtual void Remove_pOnAccessibleStateChanged(const Action& handler) = 0;

    virtual bool HasKey(std::string_view key) = 0;
    virtual bool GetBool(std::string_view key, bool defaultValue) = 0;
    virtual int32_t GetInt(std::string_view key, int32_t defaultValue) = 0;
    virtual int64_t GetLong(std::string_view key, int64_t defaultValue) = 0;
    virtual uint64_t GetULong(std::string_view key, uint64_t defaultValue) = 0;
    virtual float GetFloat(std::string_view key, float defaultValue) = 0;
    virtual double GetDouble(std::string_view key, double defaultValue) = 0;
    // None stands for null, as the default and as the answer.
    virtual std::optional<std::string> GetString(std::string_view key,
                                                 const std::optional<std::string>& defaultValue) = 0;

    virtual void SetBool(std::string_view key, bool value) = 0;
    virtual void SetInt(std::string_view key, int32_t value) = 0;
    virtual void SetLong(std::string_view key, int64_t value) = 0;
    virtual void SetULong(std::string_view key, uint64_t value) = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual void SetDouble(std::string_view key, double value) = 0;
    virtual void SetString(std::string_view key, const std::optional<std::string>& value) = 0;

    virtual void DeleteKey(std::string_view key) = 0;

    virtual void Load(DOnLoadSaveResult onResult) = 0;
    virtual void Save(DOnLoadSaveResult onResult) = 0;
};

}  // namespace BraskEngine
