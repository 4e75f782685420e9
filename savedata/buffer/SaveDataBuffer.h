#pragma once

#include "savedata/backend/ISaveDataBackend.h"
#include "savedata/serialization/SimpleDataSerializer.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

namespace BraskEngine::SaveData {

// A whole set of typed save keys in memory, turned into one text and back: the storage of every remote
// backend, whose text is a stored format. Loading and saving are handed to a load/save handler.
//
// The text: "SaveDataBuffer:SIMPLE:" and then the pairs, joined by "&", each key "=" type "~" value, in
// the order the keys were first stored:
//   SaveDataBuffer:SIMPLE:level=INT~12&seen=BOOL~True&name=STRING~Ann+Lee
// Numbers are invariant text that reads back as the same value ("." as decimal point, the shortest
// round-trip digits); a bool is "True" or "False"; a string is URL-escaped (a blank as "+", the reserved
// bytes as "%" and two lower-case hexadecimal digits) and a null string is "null". A string that is
// exactly "null" is written "%6eull", so that it reads back as itself, and a key holding "&", "=", "%"
// or a line break is written with those bytes as "%XX": every key and value reads back as it went in,
// while texts free of them are written exactly as above.
//   SaveDataBuffer buffer("KavenorCloudSave", handler);
//   buffer.SetInt("level", 12);
//   std::string text = buffer.Serialize();
class SaveDataBuffer : public ISaveDataBackend {
public:
    static constexpr std::string_view LOG_TAG = "[SaveDataBuffer] ";
    static constexpr std::string_view SERIALIZED_DATA_HEADER_PREFIX = "SaveDataBuffer:";
    static constexpr std::string_view SERIALIZED_DATA_HEADER_TERMINATOR = ":";
    static constexpr std::string_view SERIALIZED_NULL = "null";
    static constexpr char TYPE_VALUE_SEPARATOR = '~';
    static constexpr std::array<char, 1> TYPE_VALUE_SEPARATOR_ARRAY{TYPE_VALUE_SEPARATOR};

    // The type tags of the text.
    enum class EValueTypeID {
        NULL_TYPE = 0,
        BOOL = 1,
        INT = 2,
        LONG = 3,
        ULONG = 4,
        FLOAT = 5,
        DOUBLE = 6,
        STRING = 7
    };
    friend constexpr auto EngineEnumNameTable(const EValueTypeID*) {
        using Entry = std::pair<EValueTypeID, std::string_view>;
        return std::array{Entry{EValueTypeID::NULL_TYPE, "NULL"}, Entry{EValueTypeID::BOOL, "BOOL"},
                          Entry{EValueTypeID::INT, "INT"},        Entry{EValueTypeID::LONG, "LONG"},
                          Entry{EValueTypeID::ULONG, "ULONG"},    Entry{EValueTypeID::FLOAT, "FLOAT"},
                          Entry{EValueTypeID::DOUBLE, "DOUBLE"},  Entry{EValueTypeID::STRING, "STRING"}};
    }

    // The serialize type named in the text's header; only SIMPLE is written or read.
    enum class ESerializeType { NULL_TYPE = 0, SIMPLE = 1, JSON = 2 };
    friend constexpr auto EngineEnumNameTable(const ESerializeType*) {
        using Entry = std::pair<ESerializeType, std::string_view>;
        return std::array{Entry{ESerializeType::NULL_TYPE, "NULL"}, Entry{ESerializeType::SIMPLE, "SIMPLE"},
                          Entry{ESerializeType::JSON, "JSON"}};
    }

    // A value of the type its tag names; a null string holds no value (the monostate).
    struct TypeAndValue {
        using Value = std::variant<std::monostate, bool, int32_t, int64_t, uint64_t, float, double, std::string>;

        EValueTypeID _type = EValueTypeID::NULL_TYPE;
        Value _value;

        // What a failed read of one value yields.
        static const TypeAndValue NULL_VALUE;
    };

    // Loads and saves a buffer's text somewhere; answers onResult once.
    class ILoadSaveHandler {
    public:
        virtual ~ILoadSaveHandler() = default;
        virtual void Load(SaveDataBuffer& buffer, DOnLoadSaveResult onResult) = 0;
        virtual void Save(SaveDataBuffer& buffer, DOnLoadSaveResult onResult) = 0;
    };

    SaveDataBuffer() : SaveDataBuffer(std::string(), nullptr) {}
    // The handler (may be none) must outlive the buffer.
    SaveDataBuffer(std::string bufferId, ILoadSaveHandler* loadSaveHandler);

    const std::string& _pBufferId() const { return _bufferId; }
    void _pBufferId(std::string bufferId) { _bufferId = std::move(bufferId); }

    // ---- ISaveDataBackend ------------------------------------------------------------------------

    // "SaveDataBuffer:" and the buffer id.
    std::string _pSaveDataBackendId() const override;
    bool _pIsAccessible() const override { return true; }
    // Throws engine::NotImplementedError "SaveDataBuffer is always accessible".
    void Add_pOnAccessibleStateChanged(Action handler) override;
    void Remove_pOnAccessibleStateChanged(const Action& handler) override;

    bool HasKey(std::string_view key) override;
    // The stored value when it is of the operation's type; else (missing, another type, a null string) the
    // default.
    bool GetBool(std::string_view key, bool defaultValue) override;
    int32_t GetInt(std::string_view key, int32_t defaultValue) override;
    int64_t GetLong(std::string_view key, int64_t defaultValue) override;
    uint64_t GetULong(std::string_view key, uint64_t defaultValue) override;
    float GetFloat(std::string_view key, float defaultValue) override;
    double GetDouble(std::string_view key, double defaultValue) override;
    std::optional<std::string> GetString(std::string_view key, const std::optional<std::string>& defaultValue) override;

    // Each replaces any entry of any type under the key.
    void SetBool(std::string_view key, bool value) override;
    void SetInt(std::string_view key, int32_t value) override;
    void SetLong(std::string_view key, int64_t value) override;
    void SetULong(std::string_view key, uint64_t value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetDouble(std::string_view key, double value) override;
    void SetString(std::string_view key, const std::optional<std::string>& value) override;

    void DeleteKey(std::string_view key) override;

    // Handed to the handler; without one, answers false at once (logged), so that every load and save
    // is answered.
    void Load(DOnLoadSaveResult onResult) override;
    void Save(DOnLoadSaveResult onResult) override;

    // ---- The table and its text --------------------------------------------------------------------

    // Empties the table.
    void Clear();
    size_t Count() const { return _entries.size(); }

    // The whole table as one text.
    std::string Serialize();
    // Replaces the table from a text; a text whose header cannot be read is logged and leaves the table
    // as it was, and so does one of another serialize type. Bad pairs are logged and dropped.
    void Deserialize(std::string_view serialized);

    // The value text of one entry ("12", "True", "Ann+Lee", "null").
    static std::string SerializeValue(const TypeAndValue& typeAndValue);
    // Reads "TYPE~value"; NULL_VALUE (logged) when it is not one.
    static TypeAndValue DeserializeTypeAndValue(std::string_view typeAndValueStr);
    // The pair text after the header, and the serialize type the header names; false (logged) when the
    // header cannot be read.
    static bool StripSerializedDataHeader(std::string_view serialized, ESerializeType& serializeType,
                                          std::string_view& data);

    // The URL escape of a string and its inverse (a text with neither "%" nor "+" comes back as it is).
    static std::string UrlEscape(std::string_view text);
    static std::string UrlUnescape(std::string_view text);

private:
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };

    const TypeAndValue* Find(std::string_view key) const;
    void Store(std::string_view key, TypeAndValue typeAndValue);
    template <class T>
    T Get(std::string_view key, EValueTypeID type, T defaultValue) const;
    void DeserializeSimple(std::string_view data);

    ILoadSaveHandler* _loadSaveHandler = nullptr;
    SimpleDataSerializer _simpleSerializer;
    // In the order the keys were first stored, so that the text is the same for the same entries.
    std::vector<std::pair<std::string, TypeAndValue>> _entries;
    std::unordered_map<std::string, size_t, KeyHash, std::equal_to<>> _keyValuePairs;
    std::string _bufferId;
};

}  // namespace BraskEngine::SaveData
