#pragma once

#include "utilities/prefs/PlayerPrefsValue.h"

#include <string>
#include <string_view>
#include <vector>

// The lists the save slots keep in the device store as one text ("0|1", "A|B"), and the store access of
// the cached texts that hold them.
//   PlayerPrefsValue<std::string> list = StoredList::MakeCachedText(key);
//   for (std::string_view piece : StoredList::Split(list._pValue(), '|')) ...
namespace BraskEngine::SaveData::StoredList {

// A cached text straight in the device store, empty by default, flushed after every change.
PlayerPrefsValue<std::string> MakeCachedText(std::string key);

// The pieces between separators, empty ones included; none for the empty text.
std::vector<std::string_view> Split(std::string_view text, char separator);

}  // namespace BraskEngine::SaveData::StoredList
