#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// The running engine's device key/value store, for game code. Without a running engine reads
// answer the default and writes do nothing.
class DeviceStore {
public:
    DeviceStore() = delete;

    static int32_t GetInt(std::string_view key, int32_t defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static void SetInt(std::string_view key, int32_t value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Writes the store to its file; false when it could not. Every save of the running engine's store (the
    // engine's own at a pause, a focus loss and the quit included) first runs the before-save hooks.
    static bool Save();
    // Adds a hook for the rest of the run of the program; hooks run in the order they were added.
    static void AddBeforeSaveHook(void (*hook)());
    static void RunBeforeSaveHooks();
};

}  // namespace engine
