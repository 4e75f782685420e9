/*
 * Builds the cached text values that hold the slot lists, and cuts such a text into views that own
 * nothing, so the text passed in must outlive them.
 */
#include "savedata/slots/StoredList.h"

#include "engine/runtime/DeviceStore.h"

#include <utility>

namespace BraskEngine::SaveData::StoredList {

PlayerPrefsValue<std::string> MakeCachedText(std::string key) {
    return PlayerPrefsValue<std::string>(
        std::move(key),
        [](std::string_view storedKey, const std::string& defaultValue) {
            return engine::DeviceStore::GetString(storedKey, defaultValue);
        },
        [](std::string_view storedKey, const std::string& value) { engine::DeviceStore::SetString(storedKey, value); },
        std::string(), true);
}

std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    // Without this check the final push would turn the empty text into one empty piece.
    if (text.empty()) return pieces;
    size_t start = 0;
    for (size_t found = text.find(separator); found != std::string_view::npos; found = text.find(separator, start)) {
        pieces.push_back(text.substr(start, found - start));
        start = found + 1;
    }
    // For "0|1" the loop pushes "0" and leaves start at 2, so this adds "1"; for "A|" it adds an
    // empty piece.
    pieces.push_back(text.substr(start));
    return pieces;
}

}  // namespace BraskEngine::SaveData::StoredList
