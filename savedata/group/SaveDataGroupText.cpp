/*
 * Turns a group into text and back, one line per key with the key, a type id and the value.
 * Serialize walks the key list and reads each value through the getter of its type; Deserialize
 * splits each line, parses the value by its type id and stores it through the matching setter.
 * GetValue and SetValue must therefore agree on the text form of each type. A bad entry is logged
 * and skipped while the others go on. RunCopy relies on this pair to move data between backends.
 */
#include "savedata/group/SaveDataGroup.h"

#include "savedata/backend/SaveDataBackendExtensions.h"
#include "savedata/serialization/LoggedSize.h"
#include "savedata/serialization/SeparatorEscaping.h"

#include "engine/core/Log.h"
#include "engine/text/InvariantText.h"
#include "utilities/files/TextLines.h"
#include "utilities/prefs/PlayerPrefsUtils.h"

#include <cmath>
#include <initializer_list>

namespace BraskEngine::SaveData {

namespace {

constexpr char FIELD_SEPARATOR = '|';

// A key ends at the first "|"; a value is the rest of its line and may hold "|".
const SeparatorEscaping& KeyEscaping() {
    static const SeparatorEscaping escaping{"|"};
    return escaping;
}

const SeparatorEscaping& ValueEscaping() {
    static const SeparatorEscaping escaping{std::initializer_list<std::string_view>{}};
    return escaping;
}

// A negative zero keeps its sign, so that every float reads back as itself.
std::string FloatText(float value) {
    // -0.0f == 0 holds, so only the sign bit tells the two zeros apart.
    if (value == 0 && std::signbit(value)) return "-0";
    return engine::text::FormatFloat(value);
}

}  // namespace

// Without a key list the text is empty, the same as for a group with no keys. The text is complete
// before it is returned, so RunCopy has read its whole source before the first write.
std::string SaveDataGroup::Serialize() {
    std::string text;
    KeyList* keyList = _pKeyListForGetting();
    if (keyList == nullptr) return text;
    // The copy keeps the loop valid if a lookup adds a key to the list, as KeyList::FindKeyData
    // can, and keeps each KeyData alive while `key` refers into it.
    const std::vector<KeyDataPtr> entries(keyList->begin(), keyList->end());
    for (size_t position = 0; position < entries.size(); ++position) {
        const std::string& key = entries[position]->_key;
        const std::optional<std::string> entry = SerializeEntry(key);
        if (!entry || entry->empty()) {
            engine::Log::Error(_logTag + "Serialize: Failed to serialize entry: " + engine::text::FormatUInt(position) +
                               ": " + key);
            continue;
        }
        text += *entry;
        text += '\n';
    }
    return text;
}

// Gives nullopt when there is no backend, no such key, no data for its type or no readable value;
// Serialize then leaves the key out.
std::optional<std::string> SaveDataGroup::SerializeEntry(std::string_view key) {
    if (!_pBackend()) return std::nullopt;
    const KeyDataPtr keyData = FindKeyDataForGetting(key);
    if (!keyData) {
        engine::Log::Info(_logTag + "SerializeEntry: Failed to find key: " + std::string(key));
        return std::nullopt;
    }
    const ValueTypeData* valueTypeData = GetValueTypeData(keyData->_valueType);
    if (valueTypeData == nullptr) {
        engine::Log::Info(
            _logTag + "SerializeEntry: Failed to find value type data for type: " + ValueTypeName(keyData->_valueType));
        return std::nullopt;
    }
    const std::optional<std::string> valueStr = GetValue(key, *valueTypeData);
    if (!valueStr) {
        engine::Log::Info(_logTag + "SerializeEntry: Failed to get value string for key: " + std::string(key));
        return std::nullopt;
    }
    return SerializeEntry(key, *valueTypeData, *valueStr);
}

// Key "score", type id "T" and value "12" give "score|T|12". The type id goes in unescaped, so it
// must not hold "|", or DeserializeEntry would cut it short.
std::string SaveDataGroup::SerializeEntry(std::string_view key, const ValueTypeData& valueTypeData,
                                          std::string_view valueStr) {
    std::string entry;
    KeyEscaping().Append(entry, key);
    entry += FIELD_SEPARATOR;
    entry += valueTypeData._serializedTypeId;
    entry += FIELD_SEPARATOR;
    ValueEscaping().Append(entry, valueStr);
    return entry;
}

// Merges into the group: keys that the text does not name keep their values, and a line that fails
// leaves the lines before and after it in force.
void SaveDataGroup::Deserialize(std::string_view serialized) {
    // Fetched once, so that the change is begun and ended on the same list even though the setters
    // run in between.
    KeyList* keyList = _pKeyListForSetting();
    BeginKeyListChange(keyList);
    TextLines::ForEachLine(serialized, [this](std::string_view line) {
        if (!DeserializeEntry(line)) {
            engine::Log::Error(_logTag + "Deserialize: Failed to deserialize entry " + LoggedSize(line));
        }
    });
    EndKeyListChange(keyList);
}

bool SaveDataGroup::DeserializeEntry(std::string_view serialized) {
    std::string key;
    const ValueTypeData* valueTypeData = nullptr;
    std::string valueStr;
    if (!DeserializeEntry(serialized, key, valueTypeData, valueStr)) {
        engine::Log::Error(_logTag + "DeserializeEntry: Failed to deserialize entry " + LoggedSize(serialized));
        return false;
    }
    return SetValue(key, valueStr, *valueTypeData);
}

// Only splits and decodes, without storing anything. `key` and `valueStr` are filled on success
// alone, while `valueTypeData` may be null after a failure.
bool SaveDataGroup::DeserializeEntry(std::string_view serialized, std::string& key, const ValueTypeData*& valueTypeData,
                                     std::string& valueStr) {
    const std::string tag(S_LOG_TAG);
    // In "k|T|a|b" the key ends at 1 and the type at 3, so the value starts at 4 and is "a|b";
    // later separators belong to it. An empty key or type is refused, but "k|T|" is a valid entry
    // with an empty value.
    const size_t keyEnd = serialized.find(FIELD_SEPARATOR);
    if (keyEnd == std::string_view::npos || keyEnd == 0) {
        engine::Log::Error(tag + "DeserializeEntry: Failed to find key string in entry " + LoggedSize(serialized));
        return false;
    }
    const size_t typeEnd = serialized.find(FIELD_SEPARATOR, keyEnd + 1);
    if (typeEnd == std::string_view::npos || typeEnd == keyEnd + 1) {
        engine::Log::Error(tag + "DeserializeEntry: Failed to find value type string in entry " +
                           LoggedSize(serialized));
        return false;
    }
    const std::string_view typeText = serialized.substr(keyEnd + 1, typeEnd - keyEnd - 1);
    valueTypeData = GetValueTypeData(typeText);
    if (valueTypeData == nullptr) {
        engine::Log::Error(tag + "DeserializeEntry: Failed to find value type: '" + std::string(typeText) +
                           "' for entry " + LoggedSize(serialized));
        return false;
    }
    // Unescaping comes after the split: done earlier, it could bring back a "|" inside the key and
    // shift the fields.
    key = SeparatorEscaping::Unescape(serialized.substr(0, keyEnd));
    valueStr = SeparatorEscaping::Unescape(serialized.substr(typeEnd + 1));
    return true;
}

// Reads the stored value twice, with two defaults, when the first read gives the first default: a key
// whose stored value is not of its type answers both defaults, and has no value text.
std::optional<std::string> SaveDataGroup::GetValue(std::string_view key, const ValueTypeData& valueTypeData) {
    const auto stored = [this, key](auto first, auto second, const auto& read,
                                    const auto& format) -> std::optional<std::string> {
        const auto value = read(first);
        // A stored INT 7 differs from the first default 0 and needs one read. A stored 0 equals
        // it, but the second read gives 0 rather than 1, so it is a real value and becomes "0".
        // Answers of 0 and then 1 only echo the defaults, which gives nullopt. The two defaults
        // must differ for this to work.
        if (value == first && read(second) == second) {
            engine::Log::Error(_logTag + "GetValue: The stored value of " + std::string(key) + " is not of its type");
            return std::nullopt;
        }
        return format(value);
    };
    const auto asInt = [](auto value) { return engine::text::FormatInt(value); };
    switch (valueTypeData._valueType) {
        case EValueType::INT:
            return stored(
                int32_t{0}, int32_t{1}, [&](int32_t d) { return GetInt(key, d); }, asInt);
        case EValueType::FLOAT:
            return stored(
                0.0f, 1.0f, [&](float d) { return GetFloat(key, d); }, FloatText);
        // One read is enough here, since the null default can't be mistaken for a string.
        case EValueType::STRING: return GetString(key, std::nullopt);
        case EValueType::BOOL:
            return stored(
                false, true, [&](bool d) { return GetBool(key, d); },
                [](bool v) { return std::string(v ? "True" : "False"); });
        case EValueType::LONG:
            return stored(
                int64_t{0}, int64_t{1}, [&](int64_t d) { return GetLong(key, d); }, asInt);
        case EValueType::ULONG:
            return stored(
                uint64_t{0}, uint64_t{1}, [&](uint64_t d) { return GetULong(key, d); },
                [](uint64_t v) { return engine::text::FormatUInt(v); });
        case EValueType::DOUBLE:
            return stored(
                0.0, 1.0, [&](double d) { return GetDouble(key, d); },
                [](double v) { return PlayerPrefsUtils::ToValueText(v); });
        // The two ends of the range serve as the differing defaults, so a stored MinValue is still
        // recognised: the second read doesn't give MaxValue.
        case EValueType::DATE_TIME:
            return stored(
                engine::DateTime::MinValue(), engine::DateTime::MaxValue(),
                [&](engine::DateTime d) { return GetDateTime(key, d); },
                [](engine::DateTime v) { return SaveDataBackendExtensions::FormatDateTime(v); });
        // These types have no text form, so a key of such a type is left out of the group text.
        case EValueType::UNKNOWN:
        case EValueType::NULL_TYPE: break;
    }
    engine::Log::Error(_logTag + "GetValue: Unexpected value type: " + ValueTypeName(valueTypeData._valueType));
    return std::nullopt;
}

// Returns true once the value has been parsed and handed to its setter. Text that doesn't parse
// sets nothing, so the key keeps the value it had.
bool SaveDataGroup::SetValue(std::string_view key, std::string_view valueStr, const ValueTypeData& valueTypeData) {
    const auto failed = [this, valueStr](std::string_view word) {
        engine::Log::Error(_logTag + "SetValue: Failed to parse value as " + std::string(word) + " " +
                           LoggedSize(valueStr));
        return false;
    };
    // Stores the parsed value, or logs the text as not one of `word`.
    const auto store = [&failed](const auto& parsed, std::string_view word, const auto& set) {
        if (!parsed) return failed(word);
        set(*parsed);
        return true;
    };
    switch (valueTypeData._valueType) {
        case EValueType::INT:
            return store(engine::text::ParseInt32(valueStr), "int", [&](int32_t v) { SetInt(key, v); });
        case EValueType::FLOAT:
            return store(engine::text::ParseFloat(valueStr), "float", [&](float v) { SetFloat(key, v); });
        // Any text is a valid string, so this case has no parse step and can't fail.
        case EValueType::STRING: SetString(key, std::string(valueStr)); return true;
        case EValueType::BOOL:
            return store(engine::text::ParseBool(valueStr), "bool", [&](bool v) { SetBool(key, v); });
        case EValueType::LONG:
            return store(engine::text::ParseInt64(valueStr), "long", [&](int64_t v) { SetLong(key, v); });
        case EValueType::ULONG:
            return store(engine::text::ParseUInt64(valueStr), "ulong", [&](uint64_t v) { SetULong(key, v); });
        case EValueType::DOUBLE:
            return store(engine::text::ParseDouble(valueStr), "double", [&](double v) { SetDouble(key, v); });
        case EValueType::DATE_TIME:
            return store(SaveDataBackendExtensions::ParseDateTime(valueStr), "DateTime",
                         [&](engine::DateTime v) { SetDateTime(key, v); });
        // Mirrors GetValue: a type that has no text form can't be read from text either, and the
        // entry counts as failed.
        case EValueType::UNKNOWN:
        case EValueType::NULL_TYPE: break;
    }
    engine::Log::Error(_logTag + "SetValue: Unexpected value type: " + ValueTypeName(valueTypeData._valueType));
    return false;
}

}  // namespace BraskEngine::SaveData
