#pragma once

#include "savedata/backend/ISaveDataBackend.h"
#include "savedata/serialization/SimpleDataSerializer.h"
#include "savedata/services/GameDataDatabaseService.h"

#include "framework/startup/JobCounter.h"

#include "engine/core/Delegate.h"
#include "engine/time/DateTime.h"

#include "engine/core/Event.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace BraskEngine::SaveData {

// Typed values under string keys, stored through one exchangeable backend, with a key list: which keys
// the group holds and of which type, itself stored through the backend under "SDGKLK", so that a group
// can count, copy and delete its keys on backends that cannot list them.
//
// Keys are stored under their full key: the group id, "_" and the key when the backend parameters
// prefix keys ("slot0_CC_COINS"), else the key itself; the key list's own key follows the same rule.
// The key list is written back through the group's own SetString once per save, not at every change:
// before the group saves, before the device store saves (its before-save hook), before the list is read
// again from the backend or read as a value, and when the group goes; an empty list is not written.
//
// A group is constructed on a backend (after an optional history of backends to pass through) and loads
// there at once; it has no key list until its first successful load. Keyed operations of a group that
// has a backend but no key list yet go straight to the backend. While a copy runs, reads go through the
// getting route and writes through the setting route (the copy's backend and key list); outside a copy
// both routes are the group's own.
//
// Moving to another backend (SetBackend) loads the new backend while the group goes on on the old one;
// when the new key list counts no keys and the old backend held some, the group migrates: it copies every
// key into the new backend, saves it, and only then deletes from the old backend the keys the copy wrote
// (a key it could not read stays there, listed) and saves that. When the new backend holds keys of its
// own, the keys written while it loaded are copied to it. Changes asked for while one runs wait in a
// queue; _pHasLoaded is false from the moment a change begins or is queued until the last one completes.
// A change whose load or migration fails leaves the group on the backend it had, with that backend's
// data and key list, and reports the group loaded all the same, so that a failed load never locks the
// player out; RetryFailedBackendChange (which the save-data facade calls at every app open) tries the
// change again.
//
// Backends may answer Load and Save later and on another thread: the group takes every answer on the
// main thread (OnMainThread), where it is used, and drops answers that come after it was destroyed.
//   auto group = std::make_shared<SaveDataGroup>("TEC", BackendParams::DEFAULT_GROUP);  // loads at once
//   group->SetInt("A", 5);                     // writes TEC_A = 5; TEC_SDGKLK follows at the save
//   int32_t a = group->GetInt("A", 0);
class SaveDataGroup {
public:
    class KeyList;

    // Which backend a group uses and whether its keys carry the group-id prefix there. A value that uses
    // the default backend resolves it whenever it is asked for its backend and remembers the one it
    // resolved last.
    class BackendParams {
    public:
        // What parameters that use the default backend resolve to: the save-data facade's default
        // backend (SaveDataFacade::_pDefaultBackend), unless a source is installed in its place (tests).
        // An installed source lasts for the run.
        using DDefaultBackendSource = engine::Delegate<std::shared_ptr<ISaveDataBackend>()>;

        static const BackendParams DEFAULT_GLOBAL;
        static const BackendParams DEFAULT_GROUP;
        static const BackendParams NO_BACKEND;
        static const BackendParams NULL_PARAMS;

        constexpr BackendParams() = default;
        constexpr BackendParams(std::nullptr_t, bool useDefaultBackend, bool isPrefixKeys)
            : _useDefaultBackend(useDefaultBackend), _isPrefixKeys(isPrefixKeys) {}
        BackendParams(std::shared_ptr<ISaveDataBackend> backend, bool useDefaultBackend, bool isPrefixKeys)
            : _backend(std::move(backend)), _useDefaultBackend(useDefaultBackend), _isPrefixKeys(isPrefixKeys) {}

        static BackendParams DefaultBackend(bool isPrefixKeys);
        static BackendParams NonDefaultBackend(std::shared_ptr<ISaveDataBackend> backend, bool isPrefixKeys);

        static void InstallDefaultBackendSource(DDefaultBackendSource source);
        static std::shared_ptr<ISaveDataBackend> CurrentDefaultBackend();

        // Resolves first when the default backend is used.
        const std::shared_ptr<ISaveDataBackend>& _pBackend() const;
        // Stops using the default backend.
        void _pBackend(std::shared_ptr<ISaveDataBackend> backend);
        bool _pUseDefaultBackend() const { return _useDefaultBackend; }
        // True resolves at once.
        void _pUseDefaultBackend(bool useDefaultBackend);
        bool _pIsPrefixKeys() const { return _isPrefixKeys; }
        void _pIsPrefixKeys(bool isPrefixKeys) { _isPrefixKeys = isPrefixKeys; }

        // Resolves now.
        void SetDefaultBackend() const;
        // Keeps the backend resolved last.
        void SetToNonDefaultBackend();
        BackendParams ToNonDefaultBackend() const;

        // The same backend object (none equals none) and the same prefix flag, after resolving copies of
        // the sides that use the default backend; the use of the default itself is not compared.
        static bool Equals(const BackendParams& a, const BackendParams& b);
        // "default", the backend's id, or "null".
        std::string ToString() const;

    private:
        void Resolve() const;

        mutable std::shared_ptr<ISaveDataBackend> _backend;
        bool _useDefaultBackend = false;
        bool _isPrefixKeys = false;
    };

    // The value types a group records. UNKNOWN marks a key found in the backend whose type the group
    // has not learnt yet.
    enum class EValueType {
        UNKNOWN = -1,
        NULL_TYPE = 0,
        INT = 1,
        FLOAT = 2,
        STRING = 3,
        BOOL = 4,
        LONG = 5,
        ULONG = 6,
        DOUBLE = 7,
        DATE_TIME = 8,
    };
    friend constexpr auto EngineEnumNameTable(const EValueType*) {
        using Entry = std::pair<EValueType, std::string_view>;
        return std::array{Entry{EValueType::UNKNOWN, "UNKNOWN"}, Entry{EValueType::NULL_TYPE, "NULL"},
                          Entry{EValueType::INT, "INT"},         Entry{EValueType::FLOAT, "FLOAT"},
                          Entry{EValueType::STRING, "STRING"},   Entry{EValueType::BOOL, "BOOL"},
                          Entry{EValueType::LONG, "LONG"},       Entry{EValueType::ULONG, "ULONG"},
                          Entry{EValueType::DOUBLE, "DOUBLE"},   Entry{EValueType::DATE_TIME, "DATE_TIME"}};
    }

    // A value type and its text in the key list and the group text.
    class ValueTypeData {
    public:
        // The text is the type's name.
        explicit ValueTypeData(EValueType valueType);
        ValueTypeData(EValueType valueType, std::string serializedTypeId);

        EValueType _valueType;
        std::string _serializedTypeId;
    };

    // One key of a group: as callers give it, as stored in the backend, and its recorded type.
    class KeyData {
    public:
        KeyData(std::string key, std::string fullKey, EValueType valueType)
            : _key(std::move(key)), _fullKey(std::move(fullKey)), _valueType(valueType) {}

        std::string _key;
        std::string _fullKey;
        EValueType _valueType;
    };
    using KeyDataPtr = std::shared_ptr<KeyData>;

    // The ordered keys of a group (on one backend), looked up by key. Mutations run between BeginChange
    // and EndChange; when the outermost change ends, the change handler (if any) runs.
    class KeyList {
    public:
        using DOnChanged = engine::Delegate<void()>;

        KeyList(SaveDataGroup& group, DOnChanged onChanged);
        // The same entry objects as `listToCopy`, in the same order (an empty list without one).
        KeyList(SaveDataGroup& group, const KeyList* listToCopy, DOnChanged onChanged);
        KeyList(const KeyList&) = delete;
        KeyList& operator=(const KeyList&) = delete;

        // The entry, without asking the backend; none when the list lacks it.
        KeyDataPtr Find(std::string_view key) const;
        // The entry; else, when the backend holds the key, a new UNKNOWN entry (a change); else none.
        KeyDataPtr FindKeyData(std::string_view key, const BackendParams& backendParams);
        // The entry with that type: an UNKNOWN one takes it, one of another type is replaced (logged) by a
        // new entry at the end, a missing one is added.
        KeyDataPtr EnsureKeyData(std::string_view key, EValueType valueType, const BackendParams& backendParams);
        // Makes and adds an entry without searching.
        KeyDataPtr CreateKeyData(std::string_view key, EValueType valueType, const BackendParams& backendParams);
        void RemoveKeyData(std::string_view key);
        void RemoveKeyData(int keyIdx);
        void RemoveAllKeyData();
        // The entries less the key list's own key.
        int GetKeyCount(const BackendParams& backendParams);

        // "A:INT;B:STRING", or the empty text for an empty list.
        std::string Serialize() const;
        void Deserialize(std::string_view serialized, const BackendParams& backendParams);
        // Drops the entries whose full key the backend does not hold.
        void Validate(const BackendParams& backendParams);

        void BeginChange() { _keyListChanges.BeginJob(); }
        void EndChange() { _keyListChanges.EndJob(); }

        int Count() const { return static_cast<int>(_keyDataList.size()); }
        const KeyDataPtr& operator[](int index) const { return _keyDataList.at(static_cast<size_t>(index)); }
        auto begin() const { return _keyDataList.begin(); }
        auto end() const { return _keyDataList.end(); }
        const std::string& LOG_TAG() const { return _group->LOG_TAG(); }

    private:
        struct KeyHash {
            using is_transparent = void;
            size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
        };

        void AddKeyData(KeyDataPtr keyData);

        SaveDataGroup* _group;
        std::vector<KeyDataPtr> _keyDataList;
        std::unordered_map<std::string, KeyDataPtr, KeyHash, std::equal_to<>> _keyDataDict;
        JobCounter _keyListChanges;
    };
    using KeyListPtr = std::shared_ptr<KeyList>;

    static constexpr std::string_view S_LOG_TAG = "[SaveDataGroup] ";
    static constexpr const char* KEY_LIST_KEY = "SDGKLK";
    static constexpr char16_t KEY_LIST_KEY_SEPARATOR = u';';
    static constexpr char16_t KEY_LIST_TYPE_SEPARATOR = u':';
    static constexpr const char* GDDB_GAME_SUB_SYSTEM = "SaveDataQASharing";

    // UNKNOWN, INT, FLOAT, STRING, BOOL, LONG, ULONG, DOUBLE, DATE_TIME (NULL has no entry).
    static const std::vector<ValueTypeData>& s_valueTypeData();
    // Pair separator ";", key/value separator ":", null text "null".
    static SimpleDataSerializer& s_keyListSerializer();
    // The first entry of that type, or of that text (exact), or none.
    static const ValueTypeData* GetValueTypeData(EValueType valueType);
    static const ValueTypeData* GetValueTypeData(std::string_view serializedValueTypeid);

    // No backend (NO_BACKEND) and no key list; nothing is loaded.
    SaveDataGroup() : SaveDataGroup(std::string()) {}
    explicit SaveDataGroup(std::string groupId);
    // Passes through every entry of `backendHistory` in order (queued changes), then moves to
    // `backendParams`; without a history it moves there at once. Backends that answer at once leave the
    // group loaded when the constructor returns.
    SaveDataGroup(std::string groupId, const BackendParams& backendParams,
                  std::span<const BackendParams> backendHistory = {});
    SaveDataGroup(const SaveDataGroup&) = delete;
    SaveDataGroup& operator=(const SaveDataGroup&) = delete;
    SaveDataGroup(SaveDataGroup&&) = delete;
    SaveDataGroup& operator=(SaveDataGroup&&) = delete;
    // Writes a changed key list into the backend.
    ~SaveDataGroup();

    // "[SaveDataGroup(<group id>)] ".
    const std::string& LOG_TAG() const { return _logTag; }
    const std::string& _pGroupId() const { return _groupId; }
    BackendParams _pBackendParams() const { return _backendParams; }
    std::shared_ptr<ISaveDataBackend> _pBackend() const { return _backendParams._pBackend(); }
    const BackendParams& _pBackendParamsForGetting() const;
    std::shared_ptr<ISaveDataBackend> _pBackendForGetting() const { return _pBackendParamsForGetting()._pBackend(); }
    const BackendParams& _pBackendParamsForSetting() const;
    std::shared_ptr<ISaveDataBackend> _pBackendForSetting() const { return _pBackendParamsForSetting()._pBackend(); }
    KeyList* _pKeyListForGetting() const;
    KeyList* _pKeyListForSetting() const;

    // ---- Typed access: the default without a backend or key; a set without a backend is logged ----

    bool GetBool(std::string_view key, bool defaultValue);
    int32_t GetInt(std::string_view key, int32_t defaultValue);
    int64_t GetLong(std::string_view key, int64_t defaultValue);
    uint64_t GetULong(std::string_view key, uint64_t defaultValue);
    float GetFloat(std::string_view key, float defaultValue);
    double GetDouble(std::string_view key, double defaultValue);
    std::optional<std::string> GetString(std::string_view key, const std::optional<std::string>& defaultValue);
    engine::DateTime GetDateTime(std::string_view key, engine::DateTime defaultValue);

    void SetBool(std::string_view key, bool value);
    void SetInt(std::string_view key, int32_t value);
    void SetLong(std::string_view key, int64_t value);
    void SetULong(std::string_view key, uint64_t value);
    void SetFloat(std::string_view key, float value);
    void SetDouble(std::string_view key, double value);
    void SetString(std::string_view key, const std::optional<std::string>& value);
    void SetDateTime(std::string_view key, engine::DateTime value);

    // Listed, or held by the backend (which lists it).
    bool HasKey(std::string_view key);
    void DeleteKey(std::string_view key);
    // Deletes every listed key from the backend and empties the key list (which is then not written).
    void DeleteAll();
    // The listed keys less the key list's own; 0 without a key list.
    int CountKeys();
    // Throws engine::ArgumentError for a key holding ":" or ";".
    static void ValidateKey(std::string_view key);
    // "SaveDataGroup:" and the group id.
    std::string ToString() const;

    std::string GetFullKey(std::string_view key, bool isPrefixKeys) const;
    std::string GetFullKey(std::string_view key, const BackendParams& backendParams) const;
    std::string GetFullKey(std::string_view key) const;
    std::string GetFullKeyForGetting(std::string_view key) const;
    std::string GetFullKeyForSetting(std::string_view key) const;

    // ---- Lifecycle: loading, saving and moving to another backend ----------------------------------

    // Moves the group to another backend: at once, or after the changes that are waiting and the load
    // that is running.
    void SetBackend(const BackendParams& backendParams);
    // Loads through the current backend and reads the key list again (none: an empty list, true).
    // Changes neither _pHasLoaded nor the load jobs.
    void Load(DOnLoadSaveResult onResult);
    // Saves through the current backend; without one answers false.
    void Save(DOnLoadSaveResult onResult);
    // The facade's default backend changed: a group on the default backend moves to the new one.
    void OnDefaultBackendChanged();
    // Tries again the last backend change that failed, unless a later change has been made since;
    // answers whether one was tried.
    bool RetryFailedBackendChange();
    // Whether a failed backend change waits for RetryFailedBackendChange.
    bool _pHasFailedBackendChange() const { return _failedBackendParams.has_value(); }

    bool _pHasLoaded() const { return _hasLoaded; }
    bool _pIsLoading() const { return _isLoading; }
    bool _pIsMigrating() const { return _isMigrating; }

    // A save with a backend is starting.
    engine::Event<>& OnSave() { return _onSave; }
    // The result of every save.
    engine::Event<bool>& OnSaveResult() { return _onSaveResult; }
    // The load jobs dropped to zero: the group has loaded.
    engine::Event<>& OnLoaded() { return _onLoaded; }
    // One-shot: emptied and fired at the next moment the group has loaded, before OnLoaded.
    engine::Event<>& OnNextLoaded() { return _onNextLoaded; }

    // ---- Copies and the group text -----------------------------------------------------------------

    // Writes every listed value into another backend (keys named by `isPrefixKeysInCopyToBackend`),
    // and the key list with them.
    void CopyTo(const std::shared_ptr<ISaveDataBackend>& copyToBackend, bool isPrefixKeysInCopyToBackend);
    // Overwrites every listed value with the one another backend holds for the same key.
    void CopyFrom(const std::shared_ptr<ISaveDataBackend>& copyFromBackend, bool isPrefixKeysInCopyFromBackend);

    // One line per listed key, in key-list order: key, "|", type, "|", value, "\n". A key or value text
    // that holds "%" or a line break (a key also "|") is written percent-escaped (SeparatorEscaping), so
    // that every text reads back whole; keys of type UNKNOWN or NULL and null strings are left out.
    std::string Serialize();
    // Writes every line of a group text into the group with the typed setters; bad lines are logged and
    // skipped.
    void Deserialize(std::string_view serialized);
    // The line of one key; none without a backend or when the key, its type or its value is missing.
    std::optional<std::string> SerializeEntry(std::string_view key);
    static std::string SerializeEntry(std::string_view key, const ValueTypeData& valueTypeData,
                                      std::string_view valueStr);
    // Reads one line and stores its value; false (logged) for a line that is not one.
    bool DeserializeEntry(std::string_view serialized);
    // Splits one line into its unescaped key, its type and its unescaped value text; false (logged).
    static bool DeserializeEntry(std::string_view serialized, std::string& key, const ValueTypeData*& valueTypeData,
                                 std::string& valueStr);
    // The value's text in the group text, read through the getting route; none for UNKNOWN and NULL.
    std::optional<std::string> GetValue(std::string_view key, const ValueTypeData& valueTypeData);
    // Parses the text by type and stores it through the setting route; false (logged) when it does not parse.
    bool SetValue(std::string_view key, std::string_view valueStr, const ValueTypeData& valueTypeData);

    // ---- Sharing of the group text through the game-data database, for testing ---------------------

    using DOnComplete = engine::Delegate<void()>;
    // Uploads the group text as a new row (version 1, sub-system "SaveDataQASharing"); onComplete follows
    // the answer, whatever it is.
    void UploadToServer(std::string_view tag, DOnComplete onComplete);
    void SearchServer(std::string_view deviceID, std::string_view userID, std::string_view tag, int32_t resultsPerPage,
                      int32_t pageIdx, GameDataDatabaseService::DOnSearchResult onResult);
    // Reads a non-empty downloaded text into the group (whatever the answer's flag and version), then
    // calls onComplete.
    void DownloadFromServer(int32_t saveDataId, DOnComplete onComplete);

    // ---- The key list ----------------------------------------------------------------------------

    KeyDataPtr FindKeyDataForGetting(std::string_view key);
    KeyDataPtr FindKeyDataForSetting(std::string_view key);
    KeyDataPtr EnsureKeyDataForSetting(std::string_view key, EValueType valueType);
    void RemoveKeyData(std::string_view key);
    void RemoveKeyData(int keyIdx);
    void RemoveAllKeyData();
    // A new key list with the group's change handler, read from the backend when there is one (a changed
    // list is written first).
    void InitKeyData();
    // Writes the key list into the current backend when it changed since the last write.
    void WriteKeyList();
    // Writes the changed key list of every group (before the device store saves).
    static void WritePendingKeyLists();
    // Reads the stored key list into `keyList`, drops the keys the backend lacks and ends a change;
    // false (the list unchanged) when nothing is stored.
    bool TryReadKeyList(KeyList& keyList, const BackendParams& backendParams);

    // The KeyList operations for a list that may be missing (then: none, 0, nothing, the empty text).
    static KeyDataPtr FindKeyData(KeyList* keyList, std::string_view key, const BackendParams& backendParams);
    static KeyDataPtr EnsureKeyData(KeyList* keyList, std::string_view key, EValueType valueType,
                                    const BackendParams& backendParams);
    static void BeginKeyListChange(KeyList* keyList);
    static void EndKeyListChange(KeyList* keyList);
    static std::string SerializeKeyList(const KeyList* keyList);
    static void DeserializeKeyList(KeyList* keyList, std::string_view serialized, const BackendParams& backendParams);
    static void ValidateKeyList(KeyList* keyList, const BackendParams& backendParams);

protected:
    // The lifecycle's state: the current backend and key list, and the routes of a running copy.
    std::string _groupId;
    BackendParams _backendParams = BackendParams::NO_BACKEND;
    KeyListPtr _keyList;
    BackendParams _copyFromBackendParams = BackendParams::NULL_PARAMS;
    BackendParams _copyToBackendParams = BackendParams::NULL_PARAMS;
    KeyListPtr _copyFromKeyList;
    KeyListPtr _copyToKeyList;

    bool _isPrefixKeys() const { return _backendParams._pIsPrefixKeys(); }
    std::shared_ptr<ISaveDataBackend> _copyFromBackend() const { return _copyFromBackendParams._pBackend(); }
    std::shared_ptr<ISaveDataBackend> _copyToBackend() const { return _copyToBackendParams._pBackend(); }
    bool _isPrefixKeysInCopyFromBackend() const { return _copyFromBackendParams._pIsPrefixKeys(); }
    bool _isPrefixKeysInCopyToBackend() const { return _copyToBackendParams._pIsPrefixKeys(); }

    // ---- The lifecycle's internal steps ----------------------------------------------------------

    void SetBackendNow(const BackendParams& backendParams);
    void SetBackendLater(const BackendParams& backendParams);
    void SetBackendsLater(std::span<const BackendParams> backendParamsList);
    // Starts the oldest waiting change unless a load or change is running (entries that change nothing
    // are passed over, so that no change is left waiting behind them).
    void CheckSetNextBackend();
    void BeginLoadJob() { _loadJobs.BeginJob(); }
    void EndLoadJob() { _loadJobs.EndJob(); }
    void OnBeginLoadJobs();
    void OnEndLoadJobs();
    // Copies the keys of the old backend into the current one, saves it, then deletes them from the old
    // backend and saves that; waits for the old backend to be accessible first.
    void MigrateFrom(const KeyListPtr& migrateFromKeyList, const BackendParams& migrateFromBackendParams,
                     DOnLoadSaveResult onResult);
    void BeginMigration();
    void EndMigration(bool success);
    void CopyTo(const KeyListPtr& copyToKeyList, const BackendParams& copyToBackendParams);
    void CopyFrom(const KeyListPtr& copyFromKeyList, const BackendParams& copyFromBackendParams);
    // Deletes the full key of every entry (by the parameters' prefix flag) from their backend.
    void DeleteAllFromBackend(const KeyList* deleteFromKeyList, const BackendParams& deleteFromBackendParams);

private:
    // The type's name ("INT"), or its number for a value outside the enumeration.
    static std::string ValueTypeName(EValueType valueType);

    // A backend change under way: what the group had before it.
    struct BackendChange {
        BackendParams _target;
        // What the group had, to go back to when the change fails.
        BackendParams _previousParams;
        KeyListPtr _previousKeyList;
        // The old backend as a migration reads it (none without a backend).
        BackendParams _oldParams;
    };

    void LoadThrough(const BackendParams& params, DOnLoadSaveResult onResult, bool isChange);
    void MoveOnto(const BackendParams& params);
    void CopyWrittenDuringChangeLoad(const BackendParams& oldParams);
    void NoteWrittenDuringChangeLoad(std::string_view key, EValueType valueType);
    void DeleteMigratedFromBackend(const KeyList& fromKeyList, const BackendParams& fromParams);
    void OnSetBackendLoadResult(const BackendChange& change, bool success);
    void OnSetBackendMigrateResult(const BackendChange& change, bool success);
    void FinishBackendChange();
    void FailBackendChange(const BackendChange& change);
    void ContinueMigration();
    void OnMigrationSaved(bool success);
    // Refused (logged with `refusal` and the running copy's target) while a copy in that direction runs.
    void RunCopy(BackendParams& route, const BackendParams& params, KeyListPtr& keyRoute, const KeyListPtr& keyList,
                 std::string_view refusal);

    // The entry on `keyList`; without a list, one made for the call when the backend holds the key.
    KeyDataPtr FindKeyDataOn(KeyList* keyList, std::string_view key, const BackendParams& backendParams);
    void OnKeyListChanged();
    // The groups whose key list changed since it was last written.
    static std::vector<SaveDataGroup*>& PendingKeyLists();

    template <class T, class Read>
    T ReadTyped(std::string_view key, T defaultValue, const Read& read);
    template <class Write>
    void WriteTyped(std::string_view operation, std::string_view key, EValueType valueType, const Write& write);

    std::string _logTag;
    // Outlives no answer: answers that come after the group is gone are dropped.
    std::shared_ptr<const char> _life = std::make_shared<const char>('\0');
    std::deque<BackendParams> _backendParamsQueue;
    JobCounter _loadJobs;
    bool _hasLoaded = false;
    bool _isLoading = false;
    bool _isMigrating = false;
    // A change has begun and not yet completed or failed.
    bool _isChanging = false;
    // A change's new backend is loading while the group goes on on its old one; the keys written meanwhile.
    bool _isChangeLoadPending = false;
    std::vector<std::pair<std::string, EValueType>> _writtenDuringChangeLoad;
    std::optional<BackendParams> _failedBackendParams;
    // The running migration.
    KeyListPtr _migrateFromKeyList;
    BackendParams _migrateFromBackendParams = BackendParams::NULL_PARAMS;
    DOnLoadSaveResult _onMigrateResult;
    ISaveDataBackend::Action _onMigrationSourceAccessible;
    bool _isMigrationCopySaved = false;
    bool _isKeyListChanged = false;
    engine::Event<> _onSave;
    engine::Event<bool> _onSaveResult;
    engine::Event<> _onLoaded;
    engine::Event<> _onNextLoaded;
};

using SaveDataGroupPtr = std::shared_ptr<SaveDataGroup>;

inline constinit const SaveDataGroup::BackendParams SaveDataGroup::BackendParams::DEFAULT_GLOBAL{nullptr, true, false};
inline constinit const SaveDataGroup::BackendParams SaveDataGroup::BackendParams::DEFAULT_GROUP{nullptr, true, true};
inline constinit const SaveDataGroup::BackendParams SaveDataGroup::BackendParams::NO_BACKEND{nullptr, false, false};
inline constinit const SaveDataGroup::BackendParams SaveDataGroup::BackendParams::NULL_PARAMS{nullptr, false, false};

}  // namespace BraskEngine::SaveData
