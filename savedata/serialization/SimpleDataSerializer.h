#pragma once

#include "engine/core/Delegate.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// Writes and reads separator texts: lists of key/value pairs ("a=1;b=2"), lists of records of pairs
// ("a=1;b=2#c=3"), objects that describe themselves as a list of properties, and lists of such objects.
// A null value is written as the null text, or skipped when there is none.
//
// Keys and values always come back as they went in: one that holds a separator in use, "%" or a line
// break, or a value that is exactly the null text, is written escaped (SeparatorEscaping) and read
// back unescaped; every other text is written byte for byte. Texts are UTF-8; the separators are
// UTF-16 code units, written as their UTF-8 form.
//
// The static operations take the separators and the null text as arguments; an instance keeps its
// own, and a text builder that every writing operation of the instance reuses, so one instance must
// not write two texts at once.
//   SimpleDataSerializer keyList(u';', u':', "null");
//   std::string text = keyList.SerializePairs(2, getKey, getValue);        // "A:INT;B:STRING"
//   keyList.DeserializePairs(text, {}, [](int, const std::string& key, const auto& value) { ... });
class SimpleDataSerializer {
public:
    static constexpr std::string_view LOG_TAG = "[SimpleDataSerializer] ";
    static constexpr char16_t DEFAULT_RECORD_SEPARATOR = u'#';
    static constexpr char16_t DEFAULT_PAIR_SEPARATOR = u';';
    static constexpr char16_t DEFAULT_KEY_VALUE_SEPARATOR = u'=';
    static constexpr char16_t DEFAULT_LIST_SEPARATOR = u'\u00AC';
    static constexpr char16_t INVALID_SEPARATOR = u'\0';

    // A key or a value of a text; none is null.
    using Text = std::optional<std::string>;

    using DGetKey = engine::Delegate<Text(int pairIndex)>;
    using DGetValue = engine::Delegate<Text(int pairIndex)>;
    using DSetPairCount = engine::Delegate<void(int pairCount)>;
    using DSetPair = engine::Delegate<void(int pairIndex, const std::string& key, const Text& value)>;
    using DSetKeyValue = engine::Delegate<void(const std::string& key, const Text& value)>;

    using DGetRecordPairCount = engine::Delegate<int(int recordIndex)>;
    using DGetRecordKey = engine::Delegate<Text(int recordIndex, int pairIndex)>;
    using DGetRecordValue = engine::Delegate<Text(int recordIndex, int pairIndex)>;
    using DSetRecordCount = engine::Delegate<void(int recordCount)>;
    using DSetRecordPairCount = engine::Delegate<void(int recordIndex, int pairCount)>;
    using DSetRecordPair =
        engine::Delegate<void(int recordIndex, int pairIndex, const std::string& key, const Text& value)>;

    using DSerialize = engine::Delegate<Text()>;
    using DDeserialize = engine::Delegate<void(const Text& value)>;

    // One property of an object: its key, and how its value is written to and read from text.
    class SerializableProperty {
    public:
        SerializableProperty(std::string key, DSerialize serialize, DDeserialize deserialize);

        std::string _key;
        DSerialize _serialize;
        DDeserialize _deserialize;
    };

    // An object that describes itself as a list of properties, always in the same order.
    class ISerializable {
    public:
        virtual ~ISerializable() = default;
        virtual std::vector<SerializableProperty> GetKeySerializableProperties() = 0;
    };

    // Record "#", pair ";", key/value "=", no null text.
    SimpleDataSerializer();
    explicit SimpleDataSerializer(Text nullValue);
    // No record separator (U+0000).
    SimpleDataSerializer(char16_t pairSeparator, char16_t keyValueSeparator, Text nullValue);
    SimpleDataSerializer(char16_t recordSeparator, char16_t pairSeparator, char16_t keyValueSeparator, Text nullValue);

    // ---- Static operations -----------------------------------------------------------------------

    // Appends the pairs to the builder: a null key skips its pair, and so does a null value without a
    // null text. Without getKey or getValue nothing is written.
    static void SerializePairs(int pairCount, const DGetKey& getKey, const DGetValue& getValue, char16_t pairSeparator,
                               char16_t keyValueSeparator, const Text& nullValue, std::string& builder);
    // Appends key, separator and value (the null text, or nothing, for a null value).
    static void SerializeKeyValue(std::string_view key, const Text& value, char16_t keyValueSeparator,
                                  const Text& nullValue, std::string& builder);
    // Empties the builder, then writes every record's pairs, the record separator before each record
    // but the first. Without one of the callbacks nothing is written.
    static void SerializeRecords(int recordCount, const DGetRecordPairCount& getPairCount, const DGetRecordKey& getKey,
                                 const DGetRecordValue& getValue, char16_t recordSeparator, char16_t pairSeparator,
                                 char16_t keyValueSeparator, const Text& nullValue, std::string& builder);

    // An empty text reports a count of 0. Otherwise every piece between pair separators (empty ones
    // included) counts; each is reported with its index, except empty pieces and pieces that do not
    // split into exactly a key and a value (logged and dropped).
    static void DeserializePairs(std::string_view data, const DSetPairCount& setPairCount, const DSetPair& setPair,
                                 char16_t pairSeparator, char16_t keyValueSeparator, const Text& nullValue);
    static void DeserializeKeyValue(std::string_view data, const DSetKeyValue& setPair, char16_t keyValueSeparator,
                                    const Text& nullValue);
    static void DeserializeRecords(std::string_view data, const DSetRecordCount& setRecordCount,
                                   const DSetRecordPairCount& setPairCount, const DSetRecordPair& setPair,
                                   char16_t recordSeparator, char16_t pairSeparator, char16_t keyValueSeparator,
                                   const Text& nullValue);

    // The object's properties as pair text, with a default serializer.
    static std::string Serialize(ISerializable& serializable);
    // A new T filled from the text by the position of its properties.
    template <class T>
    static T Deserialize(std::string_view data);

    // Each element's properties as pair text (default pair ";" and key/value "="), the elements joined
    // by the list separator (default U+00AC). A missing element is written as an empty element.
    static std::string SerializeList(std::span<ISerializable* const> list, std::optional<char16_t> pairSeparator = {},
                                     std::optional<char16_t> keyValueSeparator = {},
                                     std::optional<char16_t> listSeparator = {});
    // One new T per piece between list separators (empty pieces included); an empty text gives none.
    template <class T>
    static std::vector<T> DeserializeList(std::string_view data, std::optional<char16_t> pairSeparator = {},
                                          std::optional<char16_t> keyValueSeparator = {},
                                          std::optional<char16_t> listSeparator = {});

    // ---- Instance operations: the instance's separators and null text ----------------------------

    std::string SerializePairs(int pairCount, const DGetKey& getKey, const DGetValue& getValue);
    std::string SerializeRecords(int recordCount, const DGetRecordPairCount& getPairCount, const DGetRecordKey& getKey,
                                 const DGetRecordValue& getValue);
    // One pair per property, in list order; a separator not given is the instance's own.
    std::string SerializeProperties(std::span<const SerializableProperty> properties,
                                    std::optional<char16_t> pairSeparator = {},
                                    std::optional<char16_t> keyValueSeparator = {});

    void DeserializePairs(std::string_view data, const DSetPairCount& setPairCount, const DSetPair& setPair) const;
    void DeserializeRecords(std::string_view data, const DSetRecordCount& setRecordCount,
                            const DSetRecordPairCount& setPairCount, const DSetRecordPair& setPair) const;
    // The value of the pair at index i goes to the property at index i; the keys of the text are not
    // looked at. An exception of a property's reader is logged and reading goes on; pairs beyond the
    // last property are ignored with a warning.
    void DeserializeProperties(std::span<const SerializableProperty> properties, std::string_view data,
                               std::optional<char16_t> pairSeparator = {},
                               std::optional<char16_t> keyValueSeparator = {}) const;

    char16_t _pRecordSeparator() const { return _recordSeparator; }
    char16_t _pPairSeparator() const { return _pairSeparator; }
    char16_t _pKeyValueSeparator() const { return _keyValueSeparator; }
    const Text& _pNullValue() const { return _nullValue; }
    // Off: the instance's own pair operations write and read values as they are and escape keys only, for
    // a caller whose values carry an escaping of their own that never leaves a separator in them (the
    // save buffer's). On by default.
    bool _pIsEscapingValues() const { return _isEscapingValues; }
    void _pIsEscapingValues(bool isEscapingValues) { _isEscapingValues = isEscapingValues; }

private:
    // The pieces between separators, empty ones included.
    static std::vector<std::string_view> Split(std::string_view text, char16_t separator);
    static void ReadPairs(std::string_view data, const DSetPairCount& setPairCount, const DSetPair& setPair,
                          char16_t pairSeparator, char16_t keyValueSeparator, const Text& nullValue,
                          bool isEscapingValues);

    char16_t _recordSeparator;
    char16_t _pairSeparator;
    char16_t _keyValueSeparator;
    Text _nullValue;
    bool _isEscapingValues = true;
    std::string _sb;
};

template <class T>
T SimpleDataSerializer::Deserialize(std::string_view data) {
    static_assert(std::is_base_of_v<ISerializable, T> && std::is_default_constructible_v<T>,
                  "Deserialize needs a default-constructible ISerializable");
    T result;
    const std::vector<SerializableProperty> properties = result.GetKeySerializableProperties();
    SimpleDataSerializer().DeserializeProperties(properties, data);
    return result;
}

template <class T>
std::vector<T> SimpleDataSerializer::DeserializeList(std::string_view data, std::optional<char16_t> pairSeparator,
                                                     std::optional<char16_t> keyValueSeparator,
                                                     std::optional<char16_t> listSeparator) {
    static_assert(std::is_base_of_v<ISerializable, T> && std::is_default_constructible_v<T>,
                  "DeserializeList needs a default-constructible ISerializable");
    std::vector<T> list;
    if (data.empty()) return list;
    const std::vector<std::string_view> pieces = Split(data, listSeparator.value_or(DEFAULT_LIST_SEPARATOR));
    list.resize(pieces.size());
    const SimpleDataSerializer serializer;
    for (size_t i = 0; i < pieces.size(); ++i) {
        const std::vector<SerializableProperty> properties = list[i].GetKeySerializableProperties();
        serializer.DeserializeProperties(properties, pieces[i], pairSeparator, keyValueSeparator);
    }
    return list;
}
