#pragma once

#include "engine/time/DateTime.h"

#include <array>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace BraskEngine {

// Typed access to the device store that also keeps an index of every key written through it, with the
// key's value type, in the store itself under "ppkd" (a compact JSON object of type names:
// {"A":"INT","ppkd":"STRING"}). Index changes are written once: "ppkd" is rewritten when the outermost
// batch closes, else before the device store saves (the engine's own saves included) and whenever
// "ppkd" is read or dumped; it lists itself from its first write on. With the index the whole store can be dumped as JSON
// and restored from such a dump. Keys written straight into the store (cached values) are not indexed.
//   PlayerPrefsFacade::SetInt("A", 3);             // "ppkd" becomes {"A":"INT","ppkd":"STRING"}
//   int32_t a = PlayerPrefsFacade::GetInt("A");
class PlayerPrefsFacade {
public:
    static constexpr std::string_view LOG_TAG = "[PlayerPrefsFacade] ";
    static constexpr const char* KEY_DATA_KEY = "ppkd";
    static constexpr const char* DUMP_FILE_NAME = "PlayerPrefsOutput.txt";
    static constexpr const char* DEBUG_MENU_NAME = "PLAYER PREFS FACADE";

    // The save data's default backend over the device store (PlayerPrefsFacadeSaveDataHandler.h).
    class SaveDataHandler;

    // The index's type tags and how each lives in the store.
    enum class EValueType {
        NULL_TYPE = 0,  // an index entry of unknown type: nothing is stored
        STRING = 1,     // string
        FLOAT = 2,      // float
        INT = 3,        // integer
        BOOL = 4,       // integer 1 or 0
        LONG = 5,       // decimal text
        DOUBLE = 6,     // the double's text
        DATE_TIME = 7,  // the date-time's general text
        ULONG = 8,      // decimal text
    };
    friend constexpr auto EngineEnumNameTable(const EValueType*) {
        using Entry = std::pair<EValueType, std::string_view>;
        return std::array{Entry{EValueType::NULL_TYPE, "NULL"}, Entry{EValueType::STRING, "STRING"},
                          Entry{EValueType::FLOAT, "FLOAT"},    Entry{EValueType::INT, "INT"},
                          Entry{EValueType::BOOL, "BOOL"},      Entry{EValueType::LONG, "LONG"},
                          Entry{EValueType::DOUBLE, "DOUBLE"},  Entry{EValueType::DATE_TIME, "DATE_TIME"},
                          Entry{EValueType::ULONG, "ULONG"}};
    }

    PlayerPrefsFacade() = delete;

    // The stored value, or the default ("", 0, false, the smallest date-time when not given) when the key
    // is missing or its text does not parse.
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static float GetFloat(std::string_view key, float defaultValue = 0);
    static int32_t GetInt(std::string_view key, int32_t defaultValue = 0);
    static bool GetBool(std::string_view key, bool defaultValue = false);
    static int64_t GetLong(std::string_view key, int64_t defaultValue = 0);
    static uint64_t GetULong(std::string_view key, uint64_t defaultValue = 0);
    static double GetDouble(std::string_view key, double defaultValue = 0);
    static engine::DateTime GetDateTime(std::string_view key, engine::DateTime defaultValue = {});

    // Each stores the value and indexes the key with its type.
    static void SetString(std::string_view key, std::string_view value);
    static void SetFloat(std::string_view key, float value);
    static void SetInt(std::string_view key, int32_t value);
    static void SetBool(std::string_view key, bool value);
    static void SetLong(std::string_view key, int64_t value);
    static void SetULong(std::string_view key, uint64_t value);
    static void SetDouble(std::string_view key, double value);
    static void SetDateTime(std::string_view key, engine::DateTime value);
    // The short date; indexed as DATE_TIME.
    static void SetDate(std::string_view key, engine::DateTime value);

    static void DeleteKey(std::string_view key);
    // Empties the store; the index then lists only itself.
    static void DeleteAll();
    static bool HasKey(std::string_view key);
    // Writes the store to disk.
    static bool Save();

    // A batch of index changes: "ppkd" is written when the outermost batch begins (what changed before it)
    // and when it closes.
    static void BeginKeyDataChange();
    static void EndKeyDataChange();
    // The device store's before-save hook: the save groups' key lists, then the index.
    static void BeforeDeviceStoreSave();

    // Every indexed key of a known type with its current value, as a JSON object (pretty: indented);
    // nothing when another JSON text is being written.
    static std::optional<std::string> SerializePlayerPrefs(bool pretty);
    // Restores the keys of a dump, with the dump's index; keys the dump lacks are kept.
    static void DeserializePlayerPrefs(std::string_view text);
    // The compact dump written to, and read whole from, a text stream.
    static void SerializeToStream(std::ostream& stream);
    static void DeserializeFromStream(std::istream& stream);

    // Logs the indexed keys with their types (never their values).
    static void DebugLogPlayerPrefs();
    // Writes the indented dump to "PlayerPrefsOutput.txt" in the persistent data folder.
    static void DebugDumpPlayerPrefs();

private:
    struct State;
    static std::optional<State>& StateSlot();
    static State& GetState();
    static void ResetStatics();
    static void OnSetKey(std::string_view key, EValueType type);
    static void OnDeleteKey(std::string_view key);
    static void OnDeleteAll();
    static void OnKeyDataChanged(State& state);
    // Writes "ppkd" when the index changed and no batch is open.
    static void WriteKeyData();
    // False when the JSON writer is busy.
    static bool WriteKeyDataText();
    static void OnKeyDataBatchClosed();
    static void ReadKeyData(std::string_view text);
    // The index's keys and types, in index order.
    static std::vector<std::pair<std::string, EValueType>> _pKeyData();
    // The debug page "PLAYER PREFS FACADE": the indented dump, and buttons to log it, write it to the
    // file and delete everything.
    static void AddDebugMenu();
};

}  // namespace BraskEngine
