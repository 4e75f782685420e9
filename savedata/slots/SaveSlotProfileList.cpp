/*
 * Gives a profile id a lasting position, working on an in-memory list split from the stored text
 * on first use. Lookups read that list; a change edits it first and then rewrites the whole text
 * from it.
 */
#include "savedata/slots/SaveSlotProfileList.h"

#include "savedata/slots/StoredList.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <utility>

namespace BraskEngine::SaveData {

SaveSlotProfileList::SaveSlotProfileList(std::string deviceKey)
    : _profileIdListAsStr(StoredList::MakeCachedText(std::move(deviceKey))) {}

const std::vector<std::string>& SaveSlotProfileList::_pProfileIdList() {
    if (!_profileIdList) InitProfileIdList();
    return *_profileIdList;
}

bool SaveSlotProfileList::RememberProfileId(std::string_view profileId, int32_t& index) {
    index = -1;
    if (profileId.find(SEPARATOR) != std::string_view::npos) {
        engine::Log::Error(std::string(LOG_TAG) + "RememberProfileId: A profile id may not hold \"|\"; the profile (" +
                           std::to_string(profileId.size()) + " characters) gets no save slot");
        return false;
    }
    // This call also fills the optional list, which the append below dereferences.
    const std::vector<std::string>& list = _pProfileIdList();
    const auto found = std::find(list.begin(), list.end(), profileId);
    if (found != list.end()) {
        index = static_cast<int32_t>(found - list.begin());
        return true;
    }
    _profileIdList->emplace_back(profileId);
    // With "A|B" stored, a new "C" gets position 2 and the text becomes "A|B|C".
    index = static_cast<int32_t>(_profileIdList->size() - 1);
    SaveProfileIdList();
    return true;
}

void SaveSlotProfileList::ForgetProfileId(std::string_view profileId) {
    _pProfileIdList();
    const auto found = std::find(_profileIdList->begin(), _profileIdList->end(), profileId);
    if (found == _profileIdList->end()) return;
    *found = std::string(FORGOTTEN_PROFILE_ID);
    // Forgetting "A" in "A|B" stores "X|B", so "B" stays at position 1; an unlisted id has already
    // returned without a write.
    SaveProfileIdList();
}

void SaveSlotProfileList::InitProfileIdList() {
    std::vector<std::string> list;
    // The pieces are views into this string, so it must outlive the loop that copies them.
    const std::string text = _pProfileIdListAsStr();
    for (const std::string_view piece : StoredList::Split(text, SEPARATOR)) list.emplace_back(piece);
    _profileIdList = std::move(list);
}

void SaveSlotProfileList::SaveProfileIdList() {
    std::string text;
    for (size_t i = 0; i < _profileIdList->size(); ++i) {
        if (i > 0) text += SEPARATOR;
        text += (*_profileIdList)[i];
    }
    _pProfileIdListAsStr(text);
}

}  // namespace BraskEngine::SaveData
