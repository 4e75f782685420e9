/*
 * Turns key-value pairs, records of pairs and property lists into one separator text, and reads
 * such a text back through callbacks. Every writer ends in AppendKeyValue and every reader in
 * ReadKeyValue, so the rules for escaping and null values have one place for each direction. The
 * static forms are given their separators or use the defaults; the instance forms use the object's
 * own. Both directions must use the same separators and null text. The instance writers share the
 * buffer _sb, so one object must not serialize on two threads at once, nor be called again from
 * inside its own getters.
 */
#include "savedata/serialization/SimpleDataSerializer.h"

#include "savedata/serialization/LoggedSize.h"
#include "savedata/serialization/SeparatorEscaping.h"

#include "engine/core/Log.h"
#include "engine/text/InvariantText.h"
#include "engine/text/Utf.h"

#include <exception>
#include <utility>

namespace {

using BraskEngine::LoggedSize;
using BraskEngine::SeparatorEscaping;
using Text = SimpleDataSerializer::Text;

// One UTF-16 unit can take up to three bytes in UTF-8, so the separator is searched for and
// skipped as a text, not as a single char.
std::string SeparatorText(char16_t separator) { return engine::text::Utf16ToUtf8(std::u16string_view(&separator, 1)); }

std::string Tagged(std::string_view message) {
    return std::string(SimpleDataSerializer::LOG_TAG) + std::string(message);
}

// The key is escaped without a null text, as it cannot be null here; the value is escaped against
// it, so that a value equal to the null text stays apart from a real null. With neither a value
// nor a null text only the key and the separator are written, which reads back as an empty value:
// AppendPairs leaves such pairs out beforehand, SerializeKeyValue does not.
void AppendKeyValue(std::string_view key, const Text& value, std::string_view keyValueSeparator, const Text& nullValue,
                    const SeparatorEscaping& escaping, std::string& builder, bool isEscapingValue = true) {
    escaping.Append(builder, key);
    builder += keyValueSeparator;
    // An unescaped value goes out byte for byte, so it must hold neither separator, and one equal
    // to the null text is read back as null.
    if (value && !isEscapingValue) {
        builder += *value;
    } else if (value) {
        escaping.Append(builder, *value, nullValue);
    } else if (nullValue) {
        builder += *nullValue;
    }
}

// getKey(i) and getValue(i) give the pair at index i.
template <class GetKey, class GetValue>
void AppendPairs(int pairCount, const GetKey& getKey, const GetValue& getValue, std::string_view pairSeparator,
                 std::string_view keyValueSeparator, const Text& nullValue, const SeparatorEscaping& escaping,
                 std::string& builder, bool isEscapingValues = true) {
    // Set once a pair has been written, not once one has been looked at, so that skipped pairs
    // leave no separator behind: with ";" and ":" the keys "a", null, "c" and the values "1", "2",
    // "3" give "a:1;c:3".
    bool written = false;
    for (int i = 0; i < pairCount; ++i) {
        const Text key = getKey(i);
        // A null key drops the pair before its value is asked for.
        if (!key) continue;
        const Text value = getValue(i);
        // Without a null text a null value has no written form here, so the whole pair is left
        // out.
        if (!value && !nullValue) continue;
        if (written) builder += pairSeparator;
        written = true;
        AppendKeyValue(*key, value, keyValueSeparator, nullValue, escaping, builder, isEscapingValues);
    }
}

struct KeyValue {
    std::string key;
    Text value;
};

// Nothing for an empty piece (without a message) or one that does not split into exactly a key and a
// value (logged).
std::optional<KeyValue> ReadKeyValue(std::string_view piece, char16_t keyValueSeparator, const Text& nullValue,
                                     bool isEscapingValue = true) {
    if (piece.empty()) return std::nullopt;
    const std::string separator = SeparatorText(keyValueSeparator);
    const size_t split = piece.find(separator);
    // Escaping has removed the separator from the key and the value, so a well-formed piece holds
    // exactly one: with ":" the piece "a:1" passes, while "a" and "a:b:c" are refused.
    if (split == std::string_view::npos || piece.find(separator, split + separator.size()) != std::string_view::npos) {
        engine::Log::Error(
            Tagged("DeserializeKeyValue: Failed to split key-value " + LoggedSize(piece) + ", sep=" + separator));
        return std::nullopt;
    }
    const std::string_view value = piece.substr(split + separator.size());
    KeyValue read{SeparatorEscaping::Unescape(piece.substr(0, split)), std::nullopt};
    // Compared in the written form, before unescaping: with the null text "null", the piece "null"
    // becomes a null value while "%6Eull" becomes the text "null".
    if (!nullValue || value != *nullValue) {
        read.value = isEscapingValue ? SeparatorEscaping::Unescape(value) : std::string(value);
    }
    return read;
}

}  // namespace

// Either function may be empty: without _serialize the property counts as null when written,
// without _deserialize its pair is passed over when read. Reading goes by position and uses the
// stored key only in the error log.
SimpleDataSerializer::SerializableProperty::SerializableProperty(std::string key, DSerialize serialize,
                                                                 DDeserialize deserialize)
    : _key(std::move(key)), _serialize(std::move(serialize)), _deserialize(std::move(deserialize)) {}

// No null text: pairs whose value is null are left out of the text.
SimpleDataSerializer::SimpleDataSerializer() : SimpleDataSerializer(std::nullopt) {}

SimpleDataSerializer::SimpleDataSerializer(Text nullValue)
    : SimpleDataSerializer(DEFAULT_RECORD_SEPARATOR, DEFAULT_PAIR_SEPARATOR, DEFAULT_KEY_VALUE_SEPARATOR,
                           std::move(nullValue)) {}

// For texts of pairs or properties, whose methods do not use the record separator.
SimpleDataSerializer::SimpleDataSerializer(char16_t pairSeparator, char16_t keyValueSeparator, Text nullValue)
    : SimpleDataSerializer(INVALID_SEPARATOR, pairSeparator, keyValueSeparator, std::move(nullValue)) {}

SimpleDataSerializer::SimpleDataSerializer(char16_t recordSeparator, char16_t pairSeparator, char16_t keyValueSeparator,
                                           Text nullValue)
    : _recordSeparator(recordSeparator),
      _pairSeparator(pairSeparator),
      _keyValueSeparator(keyValueSeparator),
      _nullValue(std::move(nullValue)) {}

// Gives one piece more than there are separators: "a;;b" split at ";" gives "a", "" and "b", and
// an empty text gives one empty piece, which is why the readers deal with empty data first. The
// pieces are views into the text, which must outlive them.
std::vector<std::string_view> SimpleDataSerializer::Split(std::string_view text, char16_t separator) {
    const std::string separatorText = SeparatorText(separator);
    std::vector<std::string_view> pieces;
    size_t start = 0;
    for (size_t found = text.find(separatorText); found != std::string_view::npos;
         found = text.find(separatorText, start)) {
        pieces.push_back(text.substr(start, found - start));
        start = found + separatorText.size();
    }
    pieces.push_back(text.substr(start));
    return pieces;
}

// ---- Writing -------------------------------------------------------------------------------------

void SimpleDataSerializer::SerializePairs(int pairCount, const DGetKey& getKey, const DGetValue& getValue,
                                          char16_t pairSeparator, char16_t keyValueSeparator, const Text& nullValue,
                                          std::string& builder) {
    // This form appends to what the builder already holds, unlike SerializeRecords, which clears
    // it; a missing getter leaves the builder untouched.
    if (!getKey || !getValue) return;
    const std::string pair = SeparatorText(pairSeparator);
    const std::string keyValue = SeparatorText(keyValueSeparator);
    // Only these two separators are escaped. Pairs meant to stand inside a record text must go
    // through SerializeRecords, which escapes the record separator as well.
    const SeparatorEscaping escaping({pair, keyValue});
    AppendPairs(pairCount, getKey, getValue, pair, keyValue, nullValue, escaping, builder);
}

// Only the key-value separator is escaped: with ":" the value "a;b" stays "a;b". The result is
// therefore to be read whole by DeserializeKeyValue, not joined with others by a pair separator.
void SimpleDataSerializer::SerializeKeyValue(std::string_view key, const Text& value, char16_t keyValueSeparator,
                                             const Text& nullValue, std::string& builder) {
    const std::string keyValue = SeparatorText(keyValueSeparator);
    AppendKeyValue(key, value, keyValue, nullValue, SeparatorEscaping({keyValue}), builder);
}

void SimpleDataSerializer::SerializeRecords(int recordCount, const DGetRecordPairCount& getPairCount,
                                            const DGetRecordKey& getKey, const DGetRecordValue& getValue,
                                            char16_t recordSeparator, char16_t pairSeparator,
                                            char16_t keyValueSeparator, const Text& nullValue, std::string& builder) {
    // Cleared before the getters are checked, so that the instance form, which passes _sb, returns
    // an empty text and not its previous one.
    builder.clear();
    if (!getPairCount || !getKey || !getValue) return;
    const std::string record = SeparatorText(recordSeparator);
    const std::string pair = SeparatorText(pairSeparator);
    const std::string keyValue = SeparatorText(keyValueSeparator);
    const SeparatorEscaping escaping({record, pair, keyValue});
    for (int r = 0; r < recordCount; ++r) {
        // Goes by the index and not by what was written: a record without pairs still takes its
        // place between two separators, so the records after it keep their numbers.
        if (r > 0) builder += record;
        AppendPairs(
            getPairCount(r), [&](int p) { return getKey(r, p); }, [&](int p) { return getValue(r, p); }, pair, keyValue,
            nullValue, escaping, builder);
    }
}

// Uses the default separators and no null text, so a property whose value is null leaves no pair
// in the result.
std::string SimpleDataSerializer::Serialize(ISerializable& serializable) {
    const std::vector<SerializableProperty> properties = serializable.GetKeySerializableProperties();
    return SimpleDataSerializer().SerializeProperties(properties);
}

std::string SimpleDataSerializer::SerializeList(std::span<ISerializable* const> list,
                                                std::optional<char16_t> pairSeparator,
                                                std::optional<char16_t> keyValueSeparator,
                                                std::optional<char16_t> listSeparator) {
    const std::string pair = SeparatorText(pairSeparator.value_or(DEFAULT_PAIR_SEPARATOR));
    const std::string keyValue = SeparatorText(keyValueSeparator.value_or(DEFAULT_KEY_VALUE_SEPARATOR));
    const std::string element = SeparatorText(listSeparator.value_or(DEFAULT_LIST_SEPARATOR));
    const SeparatorEscaping escaping({pair, keyValue, element});
    std::string text;
    for (size_t i = 0; i < list.size(); ++i) {
        if (i > 0) text += element;
        // A null entry writes nothing but keeps its separator, so the elements after it keep their
        // positions.
        if (list[i] == nullptr) continue;
        const std::vector<SerializableProperty> properties = list[i]->GetKeySerializableProperties();
        // A property without _serialize gives a null value, and since no null text is passed here,
        // its pair is left out.
        AppendPairs(
            static_cast<int>(properties.size()), [&](int p) { return Text(properties[p]._key); },
            [&](int p) { return properties[p]._serialize ? properties[p]._serialize() : Text(); }, pair, keyValue,
            std::nullopt, escaping, text);
    }
    return text;
}

// Keys are escaped in any case, values only when _isEscapingValues is set. The instance
// DeserializePairs goes by the same flag, so it must be set alike for writing and reading.
std::string SimpleDataSerializer::SerializePairs(int pairCount, const DGetKey& getKey, const DGetValue& getValue) {
    _sb.clear();
    if (!getKey || !getValue) return _sb;
    const std::string pair = SeparatorText(_pairSeparator);
    const std::string keyValue = SeparatorText(_keyValueSeparator);
    AppendPairs(pairCount, getKey, getValue, pair, keyValue, _nullValue, SeparatorEscaping({pair, keyValue}), _sb,
                _isEscapingValues);
    return _sb;
}

// Values are escaped here whatever _isEscapingValues says, which matches the instance
// DeserializeRecords.
std::string SimpleDataSerializer::SerializeRecords(int recordCount, const DGetRecordPairCount& getPairCount,
                                                   const DGetRecordKey& getKey, const DGetRecordValue& getValue) {
    SerializeRecords(recordCount, getPairCount, getKey, getValue, _recordSeparator, _pairSeparator, _keyValueSeparator,
                     _nullValue, _sb);
    return _sb;
}

// A separator given here replaces the object's own for this call only, so DeserializeProperties
// must be given the same one. Values are escaped whatever _isEscapingValues says.
std::string SimpleDataSerializer::SerializeProperties(std::span<const SerializableProperty> properties,
                                                      std::optional<char16_t> pairSeparator,
                                                      std::optional<char16_t> keyValueSeparator) {
    _sb.clear();
    const std::string pair = SeparatorText(pairSeparator.value_or(_pairSeparator));
    const std::string keyValue = SeparatorText(keyValueSeparator.value_or(_keyValueSeparator));
    AppendPairs(
        static_cast<int>(properties.size()), [&](int p) { return Text(properties[p]._key); },
        [&](int p) { return properties[p]._serialize ? properties[p]._serialize() : Text(); }, pair, keyValue,
        _nullValue, SeparatorEscaping({pair, keyValue}), _sb);
    return _sb;
}

// ---- Reading -------------------------------------------------------------------------------------

void SimpleDataSerializer::DeserializePairs(std::string_view data, const DSetPairCount& setPairCount,
                                            const DSetPair& setPair, char16_t pairSeparator, char16_t keyValueSeparator,
                                            const Text& nullValue) {
    ReadPairs(data, setPairCount, setPair, pairSeparator, keyValueSeparator, nullValue, true);
}

void SimpleDataSerializer::ReadPairs(std::string_view data, const DSetPairCount& setPairCount, const DSetPair& setPair,
                                     char16_t pairSeparator, char16_t keyValueSeparator, const Text& nullValue,
                                     bool isEscapingValues) {
    // Split would give one empty piece for this; the receiver is told of zero pairs instead.
    if (data.empty()) {
        if (setPairCount) setPairCount(0);
        return;
    }
    const std::vector<std::string_view> pieces = Split(data, pairSeparator);
    // Counts pieces, not the pairs that can be read: with ";" and ":" the text "a:1;;b:2" reports
    // 3, and setPair is then called for the indexes 0 and 2 only. A receiver that sizes an array
    // by this count must expect such gaps.
    if (setPairCount) setPairCount(static_cast<int>(pieces.size()));
    for (size_t i = 0; i < pieces.size(); ++i) {
        std::optional<KeyValue> pair = ReadKeyValue(pieces[i], keyValueSeparator, nullValue, isEscapingValues);
        if (pair && setPair) setPair(static_cast<int>(i), pair->key, pair->value);
    }
}

// Calls setPair once, or not at all when the data is empty or does not split into one key and one
// value.
void SimpleDataSerializer::DeserializeKeyValue(std::string_view data, const DSetKeyValue& setPair,
                                               char16_t keyValueSeparator, const Text& nullValue) {
    std::optional<KeyValue> pair = ReadKeyValue(data, keyValueSeparator, nullValue);
    if (pair && setPair) setPair(pair->key, pair->value);
}

void SimpleDataSerializer::DeserializeRecords(std::string_view data, const DSetRecordCount& setRecordCount,
                                              const DSetRecordPairCount& setPairCount, const DSetRecordPair& setPair,
                                              char16_t recordSeparator, char16_t pairSeparator,
                                              char16_t keyValueSeparator, const Text& nullValue) {
    // An empty text means no records, not one empty record. An empty piece between two record
    // separators does count as a record, and reports zero pairs.
    if (data.empty()) {
        if (setRecordCount) setRecordCount(0);
        return;
    }
    const std::vector<std::string_view> records = Split(data, recordSeparator);
    if (setRecordCount) setRecordCount(static_cast<int>(records.size()));
    for (size_t r = 0; r < records.size(); ++r) {
        const int record = static_cast<int>(r);
        DSetPairCount pairCount;
        // A missing handler leaves pairCount empty, so that ReadPairs skips the call. Capturing by
        // reference holds because ReadPairs makes its calls before this round of the loop ends.
        if (setPairCount) pairCount = [&setPairCount, record](int count) { setPairCount(record, count); };
        DSetPair pair;
        if (setPair) {
            pair = [&setPair, record](int index, const std::string& key, const Text& value) {
                setPair(record, index, key, value);
            };
        }
        // Unescaping happens in here, after the split into records, so an escaped record separator
        // inside a value cannot cut its record in two. This static form unescapes every value it
        // reads.
        DeserializePairs(records[r], pairCount, pair, pairSeparator, keyValueSeparator, nullValue);
    }
}

void SimpleDataSerializer::DeserializePairs(std::string_view data, const DSetPairCount& setPairCount,
                                            const DSetPair& setPair) const {
    ReadPairs(data, setPairCount, setPair, _pairSeparator, _keyValueSeparator, _nullValue, _isEscapingValues);
}

void SimpleDataSerializer::DeserializeRecords(std::string_view data, const DSetRecordCount& setRecordCount,
                                              const DSetRecordPairCount& setPairCount,
                                              const DSetRecordPair& setPair) const {
    DeserializeRecords(data, setRecordCount, setPairCount, setPair, _recordSeparator, _pairSeparator,
                       _keyValueSeparator, _nullValue);
}

// Pairs go to the properties by their position in the text; the key that was read is not compared.
// The list must therefore match the written pairs one by one. Properties beyond the last pair are
// not called, so they keep what they had.
void SimpleDataSerializer::DeserializeProperties(std::span<const SerializableProperty> properties,
                                                 std::string_view data, std::optional<char16_t> pairSeparator,
                                                 std::optional<char16_t> keyValueSeparator) const {
    const DSetPair setPair = [properties](int index, const std::string&, const Text& value) {
        // With 2 properties, index 2 is the first pair to be ignored.
        if (static_cast<size_t>(index) >= properties.size()) {
            engine::Log::Warning(Tagged("DeserializeProperties: Ignoring pair " + engine::text::FormatInt(index) +
                                        ": there are " + engine::text::FormatUInt(properties.size()) + " properties"));
            return;
        }
        const SerializableProperty& property = properties[static_cast<size_t>(index)];
        if (!property._deserialize) return;
        // A std::exception ends only this property: it is logged and the pairs after it are still
        // read. Anything else that is thrown passes on to the caller.
        try {
            // A pair that holds the null text arrives here as a null value, so the function must
            // accept one.
            property._deserialize(value);
        } catch (const std::exception& exception) {
            engine::Log::Error(Tagged(" An exception was thrown in SerializableProperty._deserialize(): key = \"" +
                                      property._key + "\", serialized value = " +
                                      (value ? LoggedSize(*value) : std::string("null")) + ". The exception was:"));
            engine::Log::Error(Tagged(std::string(" ") + exception.what()));
        }
    };
    // No pair count is needed, so its handler is left empty. The static form is called because it
    // unescapes values regardless of _isEscapingValues, as SerializeProperties escapes them. It
    // makes its calls before it returns, so the captured span is still valid in each.
    DeserializePairs(data, {}, setPair, pairSeparator.value_or(_pairSeparator),
                     keyValueSeparator.value_or(_keyValueSeparator), _nullValue);
}
