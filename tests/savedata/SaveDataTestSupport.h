#pragma once

#include "savedata/backend/ISaveDataBackend.h"
#include "savedata/group/SaveDataGroup.h"

#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <variant>
#include <vector>

namespace savedata_testing {

// A backend that keeps its values in memory and records every write and delete, in order, as
// "<Operation> <key>", and every load and save as "Load" and "Save". A typed get answers the default for a
// value of another type. Load and Save answer at once with `loadResult` and `saveResult`, or, with
// `deferAnswers`, wait until the test answers them (in the order they were asked), on the main thread
// or on a second thread, as a platform backend does.
class MemoryBackend final : public BraskEngine::ISaveDataBackend {
public:
    using Value = std::variant<bool, int32_t, int64_t, uint64_t, float, double, std::optional<std::string>>;

    explicit MemoryBackend(std::string id = "Memory") : _id(std::move(id)) {}

    std::map<std::string, Value, std::less<>> values;
    std::vector<std::string> operations;
    int loads = 0;
    int saves = 0;
    // HasKey and typed gets.
    int reads = 0;
    bool loadResult = true;
    bool saveResult = true;
    bool deferAnswers = false;

    size_t Waiting() const { return _waiting.size(); }
    // Answers the oldest waiting load or save on this thread.
    void AnswerNext() {
        const PendingAnswer answer = TakeNext();
        if (answer.callback) answer.callback(answer.result);
    }
    // Answers the oldest waiting load or save on a second thread, and waits for that thread to end.
    void AnswerNextFromThread() {
        std::thread([answer = TakeNext()] {
            if (answer.callback) answer.callback(answer.result);
        }).join();
    }

    // Raises the accessible-state event.
    void SetAccessible(bool accessible) {
        _accessible = accessible;
        _accessibleChanged.Raise();
    }
    size_t AccessibleSubscribers() const { return _accessibleChanged.Count(); }

    // The text stored under the key, or none.
    std::optional<std::string> Text(std::string_view key) const {
        const auto found = values.find(key);
        if (found == values.end()) return std::nullopt;
        const auto* text = std::get_if<std::optional<std::string>>(&found->second);
        return text != nullptr ? *text : std::nullopt;
    }

    std::string _pSaveDataBackendId() const override { return _id; }
    bool _pIsAccessible() const override { return _accessible; }
    void Add_pOnAccessibleStateChanged(Action handler) override { _accessibleChanged.Subscribe(std::move(handler)); }
    void Remove_pOnAccessibleStateChanged(const Action& handler) override { _accessibleChanged.Unsubscribe(handler); }

    bool HasKey(std::string_view key) override {
        ++reads;
        return values.contains(key);
    }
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
        operations.emplace_back("Load");
        Answer(std::move(onResult), loadResult);
    }
    void Save(BraskEngine::DOnLoadSaveResult onResult) override {
        ++saves;
        operations.emplace_back("Save");
        Answer(std::move(onResult), saveResult);
    }

private:
    struct PendingAnswer {
        BraskEngine::DOnLoadSaveResult callback;
        bool result = false;
    };

    void Answer(BraskEngine::DOnLoadSaveResult onResult, bool result) {
        if (deferAnswers) {
            _waiting.push_back({std::move(onResult), result});
        } else if (onResult) {
            onResult(result);
        }
    }
    PendingAnswer TakeNext() {
        if (_waiting.empty()) return {};
        PendingAnswer next = std::move(_waiting.front());
        _waiting.pop_front();
        return next;
    }

    template <class T>
    T Get(std::string_view key, T defaultValue) {
        ++reads;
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
    bool _accessible = true;
    engine::Event<> _accessibleChanged;
    std::deque<PendingAnswer> _waiting;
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

// A run with three memory backends for groups to move between, and the log.
class BackendsFixture : public ::testing::Test {
protected:
    using BackendParams = BraskEngine::SaveData::SaveDataGroup::BackendParams;

    static BackendParams On(const std::shared_ptr<MemoryBackend>& backend, bool isPrefixKeys) {
        return BackendParams::NonDefaultBackend(backend, isPrefixKeys);
    }

    engine::Engine _engine;
    engine::LogCapture _log;
    std::shared_ptr<MemoryBackend> _old = std::make_shared<MemoryBackend>("Old");
    std::shared_ptr<MemoryBackend> _new = std::make_shared<MemoryBackend>("New");
    std::shared_ptr<MemoryBackend> _other = std::make_shared<MemoryBackend>("Other");
};

}  // namespace savedata_testing
