#include "savedata/slots/SaveSlotProfileList.h"

#include "engine/core/Log.h"
#include "engine/runtime/DeviceStore.h"

#include <algorithm>
#include <utility>

namespace BraskEngine::SaveData {

namespace {

std::string ReadString(std::string_view key, std::string defaultValue) {
    return engine::DeviceStore::GetString(key, defaultValue);
}
void WriteString(std::string_view key, std::string value) { engine::DeviceStore::SetString(key, value); }

}  // namespace

SaveSlotProfileList::SaveSlotProfileList(std::string deviceKey)
    : _profileIdListAsStr(std::move(deviceKey), &ReadString, &WriteString, std::string(), true) {}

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
    const std::vector<std::string>& list = _pProfileIdList();
    const auto found = std::find(list.begin(), list.end(), profileId);
    if (found != list.end()) {
        index = static_cast<int32_t>(found - list.begin());
        return true;
    }
    _profileIdList->emplace_back(profileId);
    index = static_cast<int32_t>(_profileIdList->size() - 1);
    SaveProfileIdList();
    return true;
}

void SaveSlotProfileList::ForgetProfileId(std::string_view profileId) {
    _pProfileIdList();
    const auto found = std::find(_profileIdList->begin(), _profileIdList->end(), profileId);
    if (found == _profileIdList->end()) return;
    *found = std::string(FORGOTTEN_PROFILE_ID);
    SaveProfileIdList();
}

void SaveSlotProfileList::InitProfileIdList() {
    std::vector<std::string> list;
    const std::string text = _pProfileIdListAsStr();
    size_t start = 0;
    while (!text.empty() && start <= text.size()) {
        const size_t end = std::min(text.find(SEPARATOR, start), text.size());
        list.push_back(text.substr(start, end - start));
        start = end + 1;
    }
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
