// The save buffer's text: writing and reading the table, one value, the header and the URL escape.
#include "savedata/buffer/SaveDataBuffer.h"

#include "savedata/serialization/LoggedSize.h"

#include "utilities/web/UrlBuilder.h"

#include "engine/core/EnumNames.h"
#include "engine/core/Log.h"
#include "engine/text/InvariantText.h"

namespace BraskEngine::SaveData {

namespace {

using EValueTypeID = SaveDataBuffer::EValueTypeID;
using TypeAndValue = SaveDataBuffer::TypeAndValue;

// A string that is exactly the null text, written so that it does not read back as null: its first
// byte escaped, which every URL unescape reads back as the same letter.
constexpr std::string_view ESCAPED_NULL_STRING = "%6eull";

void LogError(std::string_view message) {
    engine::Log::Error(std::string(SaveDataBuffer::LOG_TAG) + std::string(message));
}

// Accepts both letter cases, so "6E" and "6e" decode alike. The -1 for other characters lets
// UrlUnescape tell a real escape from a stray "%".
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The parsed value, or NULL_VALUE with the message of that type ("int", "float", ...).
template <class T, class Parse>
TypeAndValue ParseValue(EValueTypeID type, std::string_view valueStr, std::string_view typeWord, const Parse& parse) {
    // T must be the variant alternative that belongs to the tag, because the braces below store
    // both unchecked and SerializeValue later goes by the alternative alone.
    const std::optional<T> parsed = parse(valueStr);
    if (!parsed) {
        LogError("DeserializeTypeAndValue: Failed to parse " + std::string(typeWord) +
                 " value string: " + LoggedSize(valueStr));
        return TypeAndValue::NULL_VALUE;
    }
    return {type, *parsed};
}

}  // namespace

// ---- URL escape -----------------------------------------------------------------------------------

std::string SaveDataBuffer::UrlEscape(std::string_view text) { return UrlBuilder::UrlEncode(text); }

std::string SaveDataBuffer::UrlUnescape(std::string_view text) {
    // Most of the work is skipped for a text without escapes, which is returned as a plain copy.
    if (text.find_first_of("%+") == std::string_view::npos) return std::string(text);
    std::string out;
    // Decoding never lengthens the text: an escape shrinks from three bytes to one and the other
    // bytes stay one each.
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            // A "+" stands for a blank, so a literal plus has to arrive percent-escaped.
            out += ' ';
        } else if (c == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0) {
            // For "%6e" this gives 6 * 16 + 14 = 110, the letter "n". The decoded byte goes
            // straight to the output and is not scanned again, so "%2541" yields "%41" and not
            // "A".
            out += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
            // Skips the two digits; the loop's own step passes the "%".
            i += 2;
        } else {
            // A "%" without two hexadecimal digits after it is kept as it is, so "50%" comes back
            // as "50%" and no input is rejected.
            out += c;
        }
    }
    return out;
}

// ---- One value --------------------------------------------------------------------------------------

std::string SaveDataBuffer::SerializeValue(const TypeAndValue& typeAndValue) {
    // The branch is picked by the alternative held in the value and not by its type tag, so the
    // two must agree or the text would carry a tag that does not fit its value.
    return std::visit(
        [](const auto& value) -> std::string {
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                return std::string(SERIALIZED_NULL);
            } else if constexpr (std::is_same_v<T, std::string>) {
                // The exact string "null" is the one value that bypasses UrlEscape, which would
                // leave its plain letters looking like the null marker.
                return value == SERIALIZED_NULL ? std::string(ESCAPED_NULL_STRING) : UrlEscape(value);
            } else if constexpr (std::is_same_v<T, bool>) {
                return value ? "True" : "False";
            } else if constexpr (std::is_same_v<T, float>) {
                return engine::text::FormatFloat(value);
            } else if constexpr (std::is_same_v<T, double>) {
                return engine::text::FormatDouble(value);
            } else if constexpr (std::is_same_v<T, uint64_t>) {
                // Unsigned values have their own branch because the upper half of their range does
                // not fit a signed 64-bit integer.
                return engine::text::FormatUInt(value);
            } else {
                // Takes both int32_t and int64_t; only the tag written before the value tells them
                // apart when it is read.
                return engine::text::FormatInt(value);
            }
        },
        typeAndValue._value);
}

TypeAndValue SaveDataBuffer::DeserializeTypeAndValue(std::string_view typeAndValueStr) {
    if (typeAndValueStr.empty()) {
        LogError("DeserializeTypeAndValue: Null or empty typeAndValueStr");
        return TypeAndValue::NULL_VALUE;
    }
    // The first separator splits the text and type names hold none, so "STRING~a~b" gives the type
    // "STRING" and the value "a~b". Without a separator the substr below takes the whole text as
    // the type name.
    const size_t split = typeAndValueStr.find(TYPE_VALUE_SEPARATOR);
    const std::string_view typeStr = typeAndValueStr.substr(0, split);
    const std::optional<EValueTypeID> type = engine::EnumFromName<EValueTypeID>(typeStr);
    if (!type) {
        LogError("DeserializeTypeAndValue: Failed to parse type string: " + LoggedSize(typeStr));
        return TypeAndValue::NULL_VALUE;
    }
    if (split == std::string_view::npos) {
        // A bare "STRING" reads as an empty string, not as a null one; for the other types a
        // missing value is an error.
        if (*type == EValueTypeID::STRING) return {EValueTypeID::STRING, std::string()};
        LogError("DeserializeTypeAndValue: Unexpected no value string for type: " +
                 std::string(engine::EnumName(*type)));
        return TypeAndValue::NULL_VALUE;
    }
    const std::string_view valueStr = typeAndValueStr.substr(split + 1);
    if (*type == EValueTypeID::STRING) {
        // The null marker is compared with the raw text, before unescaping. Done the other way
        // round, "%6eull" would become "null" first and a real string would be read as a null one.
        // The null string keeps the STRING tag, so it does not count as a failed read.
        if (valueStr == SERIALIZED_NULL) return {EValueTypeID::STRING, std::monostate()};
        return {EValueTypeID::STRING, UrlUnescape(valueStr)};
    }
    // NULL_TYPE is let through so that "NULL~" ends at the unexpected-type error below instead of
    // being reported as a missing value.
    if (*type != EValueTypeID::NULL_TYPE && valueStr.empty()) {
        LogError("DeserializeTypeAndValue: Null or empty valueStr");
        return TypeAndValue::NULL_VALUE;
    }
    switch (*type) {
        case EValueTypeID::BOOL: return ParseValue<bool>(*type, valueStr, "bool", engine::text::ParseBool);
        case EValueTypeID::INT: return ParseValue<int32_t>(*type, valueStr, "int", engine::text::ParseInt32);
        case EValueTypeID::LONG: return ParseValue<int64_t>(*type, valueStr, "long", engine::text::ParseInt64);
        case EValueTypeID::ULONG: return ParseValue<uint64_t>(*type, valueStr, "ulong", engine::text::ParseUInt64);
        case EValueTypeID::FLOAT: return ParseValue<float>(*type, valueStr, "float", engine::text::ParseFloat);
        case EValueTypeID::DOUBLE: return ParseValue<double>(*type, valueStr, "double", engine::text::ParseDouble);
        // STRING has returned above, so only NULL_TYPE gets here, and it leaves the switch for the
        // error: a stored "NULL" tag never yields a usable entry.
        case EValueTypeID::NULL_TYPE:
        case EValueTypeID::STRING: break;
    }
    LogError("DeserializeTypeAndValue: Unexpected value type: " + std::string(engine::EnumName(*type)));
    return TypeAndValue::NULL_VALUE;
}

// ---- The whole text ---------------------------------------------------------------------------------

std::string SaveDataBuffer::Serialize() {
    // Builds the header "SaveDataBuffer:SIMPLE:", which StripSerializedDataHeader must be able to
    // take apart again.
    std::string text(SERIALIZED_DATA_HEADER_PREFIX);
    text += engine::EnumName(ESerializeType::SIMPLE);
    text += SERIALIZED_DATA_HEADER_TERMINATOR;
    text += _simpleSerializer.SerializePairs(
        static_cast<int>(_entries.size()),
        [this](int i) { return SimpleDataSerializer::Text(_entries[static_cast<size_t>(i)].first); },
        [this](int i) {
            // An int32_t entry of 12 becomes "INT~12". Pairs are fetched by their index in
            // _entries and not from the hash map, whose order is unspecified.
            const TypeAndValue& entry = _entries[static_cast<size_t>(i)].second;
            std::string value(engine::EnumName(entry._type));
            value += TYPE_VALUE_SEPARATOR;
            value += SerializeValue(entry);
            return SimpleDataSerializer::Text(std::move(value));
        });
    return text;
}

bool SaveDataBuffer::StripSerializedDataHeader(std::string_view serialized, ESerializeType& serializeType,
                                               std::string_view& data) {
    if (!serialized.starts_with(SERIALIZED_DATA_HEADER_PREFIX)) {
        LogError("StripSerializedDataHeader: Failed to find start of data header: " + LoggedSize(serialized));
        return false;
    }
    const size_t typeStart = SERIALIZED_DATA_HEADER_PREFIX.size();
    // The search starts behind the prefix because the prefix itself ends in ":". In
    // "SaveDataBuffer:SIMPLE:level=INT~12" the type starts at 15, its terminator is found at 21
    // and the pairs begin at 22.
    const size_t typeEnd = serialized.find(SERIALIZED_DATA_HEADER_TERMINATOR, typeStart);
    if (typeEnd == std::string_view::npos) {
        LogError("StripSerializedDataHeader: Failed to find end of data header: " + LoggedSize(serialized));
        return false;
    }
    const std::string_view typeName = serialized.substr(typeStart, typeEnd - typeStart);
    const std::optional<ESerializeType> type = engine::EnumFromName<ESerializeType>(typeName);
    if (!type) {
        LogError("StripSerializedDataHeader: Failed to parse serialize type: " + LoggedSize(typeName));
        return false;
    }
    // Both outputs are set only on success. The data is a view into the caller's text, so that
    // text must outlive its use.
    serializeType = *type;
    data = serialized.substr(typeEnd + SERIALIZED_DATA_HEADER_TERMINATOR.size());
    return true;
}

void SaveDataBuffer::Deserialize(std::string_view serialized) {
    ESerializeType serializeType = ESerializeType::NULL_TYPE;
    std::string_view data;
    if (!StripSerializedDataHeader(serialized, serializeType, data)) {
        LogError("Deserialize: Failed to read data header");
        return;
    }
    // JSON is a known type name and passes the header check, so it has to be turned away here,
    // before the table is touched.
    if (serializeType != ESerializeType::SIMPLE) {
        LogError("Deserialize: Unexpected serialized type: " + std::string(engine::EnumName(serializeType)));
        return;
    }
    DeserializeSimple(data);
}

void SaveDataBuffer::DeserializeSimple(std::string_view data) {
    _simpleSerializer.DeserializePairs(
        data,
        [this](int pairCount) {
            // The old entries must be gone before the first pair is stored, or keys absent from
            // the new text would survive the load.
            Clear();
            _entries.reserve(static_cast<size_t>(pairCount));
            _keyValuePairs.reserve(static_cast<size_t>(pairCount));
        },
        [this](int, const std::string& key, const SimpleDataSerializer::Text& typeAndValueStr) {
            TypeAndValue typeAndValue = DeserializeTypeAndValue(typeAndValueStr.value_or(std::string()));
            // NULL_TYPE marks failure without doubt, since a null string is tagged STRING. A bad
            // pair costs only its own key; the pairs around it are still stored.
            if (typeAndValue._type == EValueTypeID::NULL_TYPE) {
                LogError("DeserializeSimple.setPair: Failed to deserialize typeAndValueStr for key: '" +
                         LoggedSize(typeAndValueStr.value_or(std::string())) + "', key=" + key);
                return;
            }
            Store(key, std::move(typeAndValue));
        });
}

}  // namespace BraskEngine::SaveData
