#pragma once

#include "savedata/backend/ISaveDataBackend.h"
#include "savedata/serialization/SimpleDataSerializer.h"

#include "framework/startup/JobCounter.h"

#include "engine/core/Delegate.h"
#include "engine/time/DateTime.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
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
// The key list is written back through the group's own SetString whenever an outermost change of it
// ends, unless it is empty.
//
// A group is made without a backend and without a key list; the group's lifecycle (construction on a
// backend, Load, Save, moving to another backend, copying) sets them. Keyed operations of a group that
// has a backend but no key list yet go straight to the backend. While a copy runs, reads go through the
// getting route and writes through the setting route (the copy's backend and key list); outside a copy
// both routes are the group's own.
//   group.SetInt("A", 5);                      // writes TEC_SDGKLK ("A:INT"), then TEC_A = 5
//   int32_t a = group.GetInt("A", 0);
class SaveDataGroup {
public:
    class KeyList;

    // Which backend a group uses and whether its keys carry the group-id prefix there. A value that uses
    // the default backend resolves it whenever it is asked for its backend and remembers the one it
    // resolved last.
    class BackendParams {
    public:
        // What parameters that use the default backend resolve to; the save-data facade installs its
        // own at its first use in a run. Without one they resolve to no backend.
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

    // No backend (NO_BACKEND) and no key list.
    explicit SaveDataGroup(std::string groupId);
    SaveDataGroup(const SaveDataGroup&) = delete;
    SaveDataGroup& operator=(const SaveDataGroup&) = delete;
    SaveDataGroup(SaveDataGroup&&) = delete;
    SaveDataGroup& operator=(SaveDataGroup&&) = delete;
    ~SaveDataGroup() = default;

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

    // ---- The key list ----------------------------------------------------------------------------

    KeyDataPtr FindKeyDataForGetting(std::string_view key);
    KeyDataPtr FindKeyDataForSetting(std::string_view key);
    KeyDataPtr EnsureKeyDataForSetting(std::string_view key, EValueType valueType);
    void RemoveKeyData(std::string_view key);
    void RemoveKeyData(int keyIdx);
    void RemoveAllKeyData();
    // A new key list with the group's change handler, read from the backend when there is one.
    void InitKeyData();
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

private:
    // The entry on `keyList`; without a list, one made for the call when the backend holds the key.
    KeyDataPtr FindKeyDataOn(KeyList* keyList, std::string_view key, const BackendParams& backendParams);
    void OnKeyListChanged();

    template <class T, class Read>
    T ReadTyped(std::string_view key, T defaultValue, const Read& read);
    template <class Write>
    void WriteTyped(std::string_view operation, std::string_view key, EValueType valueType, const Write& write);

    std::string _logTag;
};

inline constinit const SaveDataGroup::BackendParams SaveDataGroup::BackendParams::DEFAULT_GLOBAL{nullptr, true, false};
inline constinit const SaveDataGroup::BackendParams SaveDataGroup::BackendParams::DEFAULT_GROUP{nullptr, true, true};
inline constinit const SaveDataGroup::BackendParams SaveDataGroup::BackendParams::NO_BACKEND{nullptr, false, false};
inline constinit const SaveDataGroup::BackendParams SaveDataGroup::BackendParams::NULL_PARAMS{nullptr, false, false};

}  // namespace BraskEngine::SaveData
