/*
 * Stands in for the save-data service by keeping groups of typed values in maps. Constructing it
 * installs a provider, and the groups that provider hands out are thin handles that read and write
 * one shared state by group id. Tests look into the same state to seed or inspect values, to count
 * writes and created groups, and to raise the save event by hand.
 */
#pragma once

#include "framework/services/SaveDataService.h"

#include "engine/core/Event.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace framework_testing {

// Save groups in memory for the framework's save-data service: installed while it lives, with a Save
// that raises the save event as the save data does at the start of every save of all groups.
class MemorySaveData {
public:
    using Value = std::variant<bool, float, std::optional<std::string>>;
    using Groups = std::map<std::string, std::map<std::string, Value, std::less<>>, std::less<>>;

    MemorySaveData() : _state(std::make_shared<State>()) {
        BraskEngine::SaveDataService::InstallProvider(std::make_shared<Provider>(_state));
    }
    // Clears the provider instead of putting an earlier one back, so two of these should not
    // overlap in a test.
    ~MemorySaveData() { BraskEngine::SaveDataService::InstallProvider(nullptr); }
    MemorySaveData(const MemorySaveData&) = delete;
    MemorySaveData& operator=(const MemorySaveData&) = delete;

    static constexpr const char* GLOBAL_GROUP_ID = "global";

    // Raises the event and nothing else: values are already in the maps as soon as they are set,
    // so there is nothing to write out.
    void Save() { _state->onSave.Raise(); }
    Groups& Stored() { return _state->groups; }
    int Created() const { return _state->created; }
    // Values written to any group.
    int Writes() const { return _state->writes; }

private:
    // Shared by the owner, the provider and the groups, so a change made through one handle is
    // seen at once by the others.
    struct State {
        Groups groups;
        engine::Event<> onSave;
        int created = 0;
        int writes = 0;
    };

    class Group final : public BraskEngine::SaveDataService::IGroup {
    public:
        Group(std::shared_ptr<State> state, std::string id) : _state(std::move(state)), _id(std::move(id)) {}
        bool HasKey(std::string_view key) const override { return Values().contains(key); }
        bool GetBool(std::string_view key, bool defaultValue) const override { return Get(key, defaultValue); }
        void SetBool(std::string_view key, bool value) override { Set(key, value); }
        // Does nothing for a missing key, and a deletion is not counted as a write. The entry is
        // found first and erased by iterator, because finding accepts a string view while erasing
        // by such a key needs a newer standard library.
        void DeleteKey(std::string_view key) override {
            if (const auto found = Values().find(key); found != Values().end()) Values().erase(found);
        }
        float GetFloat(std::string_view key, float defaultValue) const override { return Get(key, defaultValue); }
        void SetFloat(std::string_view key, float value) override { Set(key, value); }
        std::optional<std::string> GetString(std::string_view key,
                                             const std::optional<std::string>& defaultValue) const override {
            return Get(key, defaultValue);
        }
        // An empty optional is stored as a value: the key then exists, and reading it gives the
        // empty optional, not the caller's default.
        void SetString(std::string_view key, const std::optional<std::string>& value) override { Set(key, value); }

    private:
        // Looking up a group creates it, even from a read such as HasKey, so the stored groups can
        // show an empty entry for an id that was merely queried. This works in a const method
        // because the state is reached through a pointer.
        std::map<std::string, Value, std::less<>>& Values() const { return _state->groups[_id]; }
        // Replaces whatever the key held, including a value of another type, and counts the write
        // even when the value is unchanged.
        void Set(std::string_view key, Value value) {
            Values()[std::string(key)] = std::move(value);
            ++_state->writes;
        }
        template <class T>
        T Get(std::string_view key, const T& defaultValue) const {
            // The type is taken from the default. A key holding another type counts as absent:
            // after SetFloat("a", 1), GetBool("a", true) gives true, with no conversion.
            const auto found = Values().find(key);
            if (found == Values().end()) return defaultValue;
            const T* value = std::get_if<T>(&found->second);
            return value != nullptr ? *value : defaultValue;
        }

        std::shared_ptr<State> _state;
        std::string _id;
    };

    class Provider final : public BraskEngine::SaveDataService::IProvider {
    public:
        explicit Provider(std::shared_ptr<State> state) : _state(std::move(state)) {}
        BraskEngine::SaveDataService::GroupPtr FindOrCreateSaveDataGroup(std::string_view groupId) override {
            // A new handle is made per call, but handles with the same id share their values
            // through the state.
            return std::make_shared<Group>(_state, std::string(groupId));
        }
        BraskEngine::SaveDataService::GroupPtr CreateSaveDataGroup(std::string_view groupId) override {
            // Counts the request and leaves values already stored under this id in place; it does
            // not start the group afresh.
            ++_state->created;
            return std::make_shared<Group>(_state, std::string(groupId));
        }
        BraskEngine::SaveDataService::GroupPtr GlobalSaveDataGroup() override {
            return std::make_shared<Group>(_state, GLOBAL_GROUP_ID);
        }
        // The same event that Save raises, so listeners added through the service hear the saves a
        // test triggers.
        engine::Event<>& _pOnSave() override { return _state->onSave; }

    private:
        std::shared_ptr<State> _state;
    };

    // Held by shared pointer so that groups kept by the code under test stay usable after this
    // object is gone.
    std::shared_ptr<State> _state;
};

}  // namespace framework_testing
