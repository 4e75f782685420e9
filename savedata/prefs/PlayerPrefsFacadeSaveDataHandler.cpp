/*
 * Passes the save data's backend calls on to the static functions of PlayerPrefsFacade and keeps
 * no state of its own. Most calls go straight through; the work lies in fitting optional texts to
 * a store without null, and in answering Load and Save through callbacks, which are called before
 * the method returns.
 */
#include "savedata/prefs/PlayerPrefsFacadeSaveDataHandler.h"

#include "engine/core/Errors.h"

namespace BraskEngine {

namespace {

constexpr const char* ALWAYS_ACCESSIBLE = "PlayerPrefsFacade is always accessible";

}  // namespace

// Accessibility is fixed at true, so a handler would wait for a change that cannot come; throwing
// shows the mistake at once.
void PlayerPrefsFacade::SaveDataHandler::Add_pOnAccessibleStateChanged(Action) {
    throw engine::NotImplementedError(ALWAYS_ACCESSIBLE);
}

void PlayerPrefsFacade::SaveDataHandler::Remove_pOnAccessibleStateChanged(const Action&) {
    throw engine::NotImplementedError(ALWAYS_ACCESSIBLE);
}

bool PlayerPrefsFacade::SaveDataHandler::GetBool(std::string_view key, bool defaultValue) {
    // The class name is needed here: inside this nested class a plain GetBool would find the
    // handler's own method and call itself without end. The same holds for the other forwarding
    // methods.
    return PlayerPrefsFacade::GetBool(key, defaultValue);
}

int32_t PlayerPrefsFacade::SaveDataHandler::GetInt(std::string_view key, int32_t defaultValue) {
    return PlayerPrefsFacade::GetInt(key, defaultValue);
}

int64_t PlayerPrefsFacade::SaveDataHandler::GetLong(std::string_view key, int64_t defaultValue) {
    return PlayerPrefsFacade::GetLong(key, defaultValue);
}

uint64_t PlayerPrefsFacade::SaveDataHandler::GetULong(std::string_view key, uint64_t defaultValue) {
    return PlayerPrefsFacade::GetULong(key, defaultValue);
}

float PlayerPrefsFacade::SaveDataHandler::GetFloat(std::string_view key, float defaultValue) {
    return PlayerPrefsFacade::GetFloat(key, defaultValue);
}

double PlayerPrefsFacade::SaveDataHandler::GetDouble(std::string_view key, double defaultValue) {
    return PlayerPrefsFacade::GetDouble(key, defaultValue);
}

std::optional<std::string> PlayerPrefsFacade::SaveDataHandler::GetString(
    std::string_view key, const std::optional<std::string>& defaultValue) {
    if (defaultValue) return PlayerPrefsFacade::GetString(key, *defaultValue);
    // The store answers the default when it holds no text under the key (nothing, or another type):
    // a text is what it answers whatever the default.
    std::string first = PlayerPrefsFacade::GetString(key, "a");
    // With nothing stored, the reads give "a" and then "b", so the answer is null. With "a"
    // stored, both give "a" and the text is returned. Any other text differs from the first
    // default and needs only one read.
    if (first == "a" && PlayerPrefsFacade::GetString(key, "b") == "b") return std::nullopt;
    return first;
}

void PlayerPrefsFacade::SaveDataHandler::SetString(std::string_view key, const std::optional<std::string>& value) {
    // A key set to null is therefore present afterwards, and reads back as an empty text instead
    // of null.
    PlayerPrefsFacade::SetString(key, value ? std::string_view(*value) : std::string_view());
}

void PlayerPrefsFacade::SaveDataHandler::Load(DOnLoadSaveResult onResult) {
    // There is nothing to load, as the facade reads its index on first use. The callback may be
    // empty, and calling an empty one would fail.
    if (onResult) onResult(true);
}

// Answers whether the store reached the disk, so that nothing counts as saved that is not.
void PlayerPrefsFacade::SaveDataHandler::Save(DOnLoadSaveResult onResult) {
    // The store is saved even when no callback was given.
    const bool saved = PlayerPrefsFacade::Save();
    if (onResult) onResult(saved);
}

}  // namespace BraskEngine
