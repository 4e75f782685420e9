/*
 * Keeps a group's known keys with their full backend keys and value types, in a vector that gives
 * order and index access and a dictionary that answers lookups by key. Both hold the same KeyData
 * objects, so adding and removing must change the two together, between BeginChange and EndChange.
 * FindKeyData may go on to the backend and list a key it finds there with an unknown type, which
 * EnsureKeyData then settles. Serialize and Deserialize carry keys and type ids as text, not the
 * stored values.
 */
#include "savedata/group/SaveDataGroup.h"

#include "engine/core/EnumNames.h"
#include "engine/core/Log.h"
#include "engine/text/InvariantText.h"

#include <algorithm>

namespace BraskEngine::SaveData {

namespace {

using KeyList = SaveDataGroup::KeyList;
using EValueType = SaveDataGroup::EValueType;

}  // namespace

KeyList::KeyList(SaveDataGroup& group, DOnChanged onChanged) : KeyList(group, nullptr, std::move(onChanged)) {}

// Copies the containers but not the KeyData objects they point to: adding or removing a key later
// affects one list alone, while a type changed in a shared KeyData shows in both. A null
// `listToCopy` gives an empty list.
KeyList::KeyList(SaveDataGroup& group, const KeyList* listToCopy, DOnChanged onChanged)
    : _group(&group), _keyListChanges(std::move(onChanged)) {
    if (listToCopy == nullptr) return;
    _keyDataList = listToCopy->_keyDataList;
    _keyDataDict = listToCopy->_keyDataDict;
}

// Expects a key that is not listed yet: for a duplicate, emplace would keep the old dictionary
// entry while the vector gained a second one.
void KeyList::AddKeyData(SaveDataGroup::KeyDataPtr keyData) {
    BeginChange();
    // The dictionary comes first because push_back moves `keyData` away.
    _keyDataDict.emplace(keyData->_key, keyData);
    _keyDataList.push_back(std::move(keyData));
    EndChange();
}

// Asks the list alone; unlike FindKeyData it neither reads the backend nor adds a key.
SaveDataGroup::KeyDataPtr KeyList::Find(std::string_view key) const {
    const auto found = _keyDataDict.find(key);
    return found != _keyDataDict.end() ? found->second : nullptr;
}

// Not a pure lookup: a key that is unlisted but held by the backend is added here as UNKNOWN,
// which changes the list. Without a backend, only listed keys are found.
SaveDataGroup::KeyDataPtr KeyList::FindKeyData(std::string_view key,
                                               const SaveDataGroup::BackendParams& backendParams) {
    if (const auto found = _keyDataDict.find(key); found != _keyDataDict.end()) return found->second;
    const std::shared_ptr<ISaveDataBackend>& backend = backendParams._pBackend();
    if (!backend) return nullptr;
    std::string fullKey = _group->GetFullKey(key, backendParams);
    if (!backend->HasKey(fullKey)) return nullptr;
    auto keyData = std::make_shared<SaveDataGroup::KeyData>(std::string(key), std::move(fullKey), EValueType::UNKNOWN);
    AddKeyData(keyData);
    return keyData;
}

// Returns an entry of the asked type. An UNKNOWN entry takes that type in place; one of another
// type is replaced, so a key listed as INT and asked for as STRING is logged, removed and appended
// again at the end as STRING.
SaveDataGroup::KeyDataPtr KeyList::EnsureKeyData(std::string_view key, EValueType valueType,
                                                 const SaveDataGroup::BackendParams& backendParams) {
    if (SaveDataGroup::KeyDataPtr keyData = FindKeyData(key, backendParams)) {
        if (keyData->_valueType == EValueType::UNKNOWN) {
            keyData->_valueType = valueType;
            return keyData;
        }
        if (keyData->_valueType == valueType) return keyData;
        engine::Log::Error(LOG_TAG() + "EnsureKeyData: Value type mismatch for key: " + std::string(key) + "(" +
                           SaveDataGroup::ValueTypeName(keyData->_valueType) +
                           " != " + SaveDataGroup::ValueTypeName(valueType) + ")");
        RemoveKeyData(key);
    }
    return CreateKeyData(key, valueType, backendParams);
}

SaveDataGroup::KeyDataPtr KeyList::CreateKeyData(std::string_view key, EValueType valueType,
                                                 const SaveDataGroup::BackendParams& backendParams) {
    auto keyData =
        std::make_shared<SaveDataGroup::KeyData>(std::string(key), _group->GetFullKey(key, backendParams), valueType);
    AddKeyData(keyData);
    return keyData;
}

void KeyList::RemoveKeyData(std::string_view key) {
    const auto entry = _keyDataDict.find(key);
    if (entry == _keyDataDict.end()) return;
    BeginChange();
    _keyDataDict.erase(entry);
    // The vector has no index by key, so this search is linear.
    const auto found = std::find_if(_keyDataList.begin(), _keyDataList.end(),
                                    [key](const SaveDataGroup::KeyDataPtr& keyData) { return keyData->_key == key; });
    if (found != _keyDataList.end()) _keyDataList.erase(found);
    EndChange();
}

void KeyList::RemoveKeyData(int keyIdx) {
    if (keyIdx < 0 || keyIdx >= Count()) return;
    // The copy keeps the key text alive while RemoveKeyData drops the entry it came from.
    const std::string key = _keyDataList[static_cast<size_t>(keyIdx)]->_key;
    RemoveKeyData(key);
}

void KeyList::RemoveAllKeyData() {
    if (_keyDataList.empty() && _keyDataDict.empty()) return;
    BeginChange();
    _keyDataList.clear();
    _keyDataDict.clear();
    EndChange();
}

// Leaves out the key under which the list itself is stored. The lookup must come before Count(),
// as it may add that key: with "a" and "b" listed and the list's key only on the backend, Count()
// becomes 3 and the result is 2.
int KeyList::GetKeyCount(const SaveDataGroup::BackendParams& backendParams) {
    const bool listsItself = FindKeyData(SaveDataGroup::KEY_LIST_KEY, backendParams) != nullptr;
    return Count() - (listsItself ? 1 : 0);
}

std::string KeyList::Serialize() const {
    const SimpleDataSerializer::DGetKey getKey = [this](int index) {
        return SimpleDataSerializer::Text(_keyDataList[static_cast<size_t>(index)]->_key);
    };
    const SimpleDataSerializer::DGetValue getValue = [this](int index) -> SimpleDataSerializer::Text {
        const EValueType type = _keyDataList[static_cast<size_t>(index)]->_valueType;
        if (const SaveDataGroup::ValueTypeData* typeData = SaveDataGroup::GetValueTypeData(type)) {
            return typeData->_serializedTypeId;
        }
        engine::Log::Error(LOG_TAG() + "SerializeKeyList: Failed to find value type data for value type: " +
                           SaveDataGroup::ValueTypeName(type));
        // The pair is still written, so the key stays visible in the text, but Deserialize skips a
        // pair whose type is null.
        return std::nullopt;  // written as the null text
    };
    return SaveDataGroup::s_keyListSerializer().SerializePairs(Count(), getKey, getValue);
}

// Merges into the list without clearing it: keys absent from the text stay, and a listed key of
// another type is replaced by the type in the text. A pair with a null or unknown type is logged
// and skipped.
void KeyList::Deserialize(std::string_view serialized, const SaveDataGroup::BackendParams& backendParams) {
    BeginChange();
    const SimpleDataSerializer::DSetPair setPair = [this, &backendParams](int, const std::string& key,
                                                                          const SimpleDataSerializer::Text& typeText) {
        const SaveDataGroup::ValueTypeData* typeData = typeText ? SaveDataGroup::GetValueTypeData(*typeText) : nullptr;
        if (typeData == nullptr) {
            engine::Log::Error(LOG_TAG() +
                               "DeserializeKeyList: Failed to find value type data for deserialized value type: " +
                               typeText.value_or("null"));
            return;
        }
        EnsureKeyData(key, typeData->_valueType, backendParams);
    };
    SaveDataGroup::s_keyListSerializer().DeserializePairs(serialized, {}, setPair);
    EndChange();
}

void KeyList::Validate(const SaveDataGroup::BackendParams& backendParams) {
    const std::shared_ptr<ISaveDataBackend>& backend = backendParams._pBackend();
    if (!backend) return;
    // Missing keys are gathered first, since RemoveKeyData erases from the vector this loop walks
    // and would invalidate its iterators.
    std::vector<std::string> missing;
    for (const SaveDataGroup::KeyDataPtr& keyData : _keyDataList) {
        if (!backend->HasKey(_group->GetFullKey(keyData->_key, backendParams))) missing.push_back(keyData->_key);
    }
    if (missing.empty()) return;
    BeginChange();
    for (const std::string& key : missing) RemoveKeyData(key);
    EndChange();
}

}  // namespace BraskEngine::SaveData
