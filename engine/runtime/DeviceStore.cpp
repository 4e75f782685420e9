/*
 * Passes game code's reads and writes to the key/value store of the running engine, with a null
 * check in place of errors when there is none. It also keeps the list of before-save hooks, which
 * belongs to the program and not to an engine, so hooks stay registered from one engine to the
 * next.
 */
#include "engine/runtime/DeviceStore.h"

#include "engine/runtime/Engine.h"

#include <vector>

namespace engine {

namespace {

std::vector<void (*)()>& BeforeSaveHooks() {
    // Created on first use, so hooks can be added during static initialisation.
    static std::vector<void (*)()> hooks;
    return hooks;
}

// Asked for on each call and not kept, since the store dies with its engine.
KeyValueStore* Store() {
    Engine* engine = Engine::TryCurrent();
    return engine != nullptr ? &engine->GetStore() : nullptr;
}

}  // namespace

int32_t DeviceStore::GetInt(std::string_view key, int32_t defaultValue) {
    const KeyValueStore* store = Store();
    return store != nullptr ? store->GetInt(key, defaultValue) : defaultValue;
}

float DeviceStore::GetFloat(std::string_view key, float defaultValue) {
    const KeyValueStore* store = Store();
    return store != nullptr ? store->GetFloat(key, defaultValue) : defaultValue;
}

std::string DeviceStore::GetString(std::string_view key, std::string_view defaultValue) {
    const KeyValueStore* store = Store();
    return store != nullptr ? store->GetString(key, defaultValue) : std::string(defaultValue);
}

void DeviceStore::SetInt(std::string_view key, int32_t value) {
    if (KeyValueStore* store = Store()) store->SetInt(key, value);
}

void DeviceStore::SetFloat(std::string_view key, float value) {
    if (KeyValueStore* store = Store()) store->SetFloat(key, value);
}

void DeviceStore::SetString(std::string_view key, std::string_view value) {
    if (KeyValueStore* store = Store()) store->SetString(key, value);
}

bool DeviceStore::HasKey(std::string_view key) {
    const KeyValueStore* store = Store();
    return store != nullptr && store->HasKey(key);
}

void DeviceStore::DeleteKey(std::string_view key) {
    if (KeyValueStore* store = Store()) store->DeleteKey(key);
}

void DeviceStore::DeleteAll() {
    if (KeyValueStore* store = Store()) store->DeleteAll();
}

void DeviceStore::AddBeforeSaveHook(void (*hook)()) {
    // A null hook is ignored; one added twice runs twice.
    if (hook != nullptr) BeforeSaveHooks().push_back(hook);
}

void DeviceStore::RunBeforeSaveHooks() {
    // A hook must not add further hooks, because growing the list would invalidate this loop.
    for (void (*hook)() : BeforeSaveHooks()) hook();
}

bool DeviceStore::Save() {
    KeyValueStore* store = Store();
    // False both when the write failed and when no engine runs.
    return store != nullptr && store->Save();
}

}  // namespace engine
