#pragma once

#include "savedata/backend/ISaveDataBackend.h"
#include "savedata/group/SaveDataGroup.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace savedata_testing {

// A backend that keeps its values in memory and records every write and delete, in order, as
// "<Operation> <key>". A typed get answers the default for a value of another type.
class MemoryBackend final : public BraskEngine::ISaveDataBackend {
public:
    using Value = std::variant<bool, int32_t, int64_t, uint64_t, float, double, std::optional<std::string>>;

    explicit MemoryBackend(std::string id = "Memory") : _id(std::move(id)) {}

    std::map<std::string, Value, std::less<>> values;
    std::vector<std::string> operations;
    int loads = 0;
    int saves = 0;

    // The text stored under the key, or none.
    std::optional<std::string> Text(std::string_view key) const {
        const auto found = values.find(key);
        if (found == values.end()) return std::nullopt;
        const auto* text = std::get_if<std::optional<std::string>>(&found->second);
        return text != nullptr ? *text : std::nullopt;
    }

    std::string _pSaveDataBackendId() const override { return _id; }
    bool _pIsAccessible() const override { return true; }
    void Add_pOnAccessibleStateChanged(Action) override {}
    void Remove_pOnAccessibleStateChanged(const Action&) override {}

    bool HasKey(std::string_view key) override { return values.contains(key); }
    bool GetBool(std::string_view key, bool defaultValue) override { return Get(key, defaultValue); }
    int32_t GetInt(std::string_view key, int32_t defaultValue) override { return Get(key, defaultValue); }
    int64_t GetLong(std::string_view key, int64_t defaultValue) override { return Get(key, defaultValue); }
    uint64_t GetULong(std::string_view key, uint64_t defaultValue) override { return Get(key, defaultValue); }
    float GetFloat(std::string_view key, float defaultValue) override { return Get(key, defaultValue); }
    double GetDouble(std::string_view key, double defaultValue) override { return Get(key, defaultValue); }
    std::optional<std::string> GetString(std::string_view key,
                                         const std::optional<std::string>& defaultValue) override {
        return Get(key, defaultValue);
    }

    void SetBool(std::string_view key, bool value) override { Set("SetBool", key, value); }
    void SetInt(std::string_view key, int32_t value) override { Set("SetInt", key, value); }
    void SetLong(std::string_view key, int64_t value) override { Set("SetLong", key, value); }
    void SetULong(std::string_view key, uint64_t value) override { Set("SetULong", key, value); }
    void SetFloat(std::string_view key, float value) override { Set("SetFloat", key, value); }
    void SetDouble(std::string_view key, double value) override { Set("SetDouble", key, value); }
    void SetString(std::string_view key, const std::optional<std::string>& value) override {
        Set("SetString", key, value);
    }

    void DeleteKey(std::string_view key) override {
        operations.push_back("DeleteKey " + std::string(key));
        if (const auto found = values.find(key); found != values.end()) values.erase(found);
    }

    void Load(BraskEngine::DOnLoadSaveResult onResult) override {
        ++loads;
        if (onResult) onResult(true);
    }
    void Save(BraskEngine::DOnLoadSaveResult onResult) override {
        ++saves;
        if (onResult) onResult(true);
    }

private:
    template <class T>
    T Get(std::string_view key, T defaultValue) const {
        const auto found = values.find(key);
        if (found == values.end()) return defaultValue;
        const T* value = std::get_if<T>(&found->second);
        return value != nullptr ? *value : defaultValue;
    }
    template <class T>
    void Set(std::string_view operation, std::string_view key, T value) {
        operations.push_back(std::string(operation) + " " + std::string(key));
        values.insert_or_assign(std::string(key), Value(std::move(value)));
    }

    std::string _id;
};

// A group on a backend, its key list read from it at once (as a load from the device store does), with
// the copy routes open to tests.
class GroupOnBackend : public BraskEngine::SaveData::SaveDataGroup {
public:
    GroupOnBackend(std::string groupId, BackendParams backendParams) : SaveDataGroup(std::move(groupId)) {
        _backendParams = std::move(backendParams);
        InitKeyData();
    }

    void CopyFromRoute(BackendParams params) { _copyFromBackendParams = std::move(params); }
    void CopyToRoute(BackendParams params) { _copyToBackendParams = std::move(params); }
    KeyList* OwnKeyList() const { return _keyList.get(); }
};

}  // namespace savedata_testing
