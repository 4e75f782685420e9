#pragma once

#include "utilities/prefs/PlayerPrefsValue.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace BraskEngine::SaveData {

// Which save slot each platform profile plays in: the profile ids of every profile that ever logged in
// on this device, in first-login order, kept in the device store under the owner's key, joined by "|"
// (the empty text is the empty list), and flushed after every change. A profile's slot is its position
// in the list. The list only grows: a forgotten profile's entry becomes "X" and keeps its place, so
// slots never move. A profile id that holds "|" is refused (logged, no slot): written into the list it
// would split into two entries at the next start and move every later profile to another's slot.
//   SaveSlotProfileList profiles("PKvxF_PIL");
//   int32_t slot = -1;
//   if (profiles.RememberProfileId(profileId, slot)) SaveSlotFacade::SetCurrentSlot(slot, true);
class SaveSlotProfileList {
public:
    static constexpr std::string_view LOG_TAG = "[SaveSlotProfileList] ";
    static constexpr char SEPARATOR = '|';
    static constexpr std::string_view FORGOTTEN_PROFILE_ID = "X";

    explicit SaveSlotProfileList(std::string deviceKey);

    // The profile's position, the profile appended (and the list stored) when new; false and -1 for an
    // id that holds "|".
    bool RememberProfileId(std::string_view profileId, int32_t& index);
    // The profile's entry, when listed, becomes "X".
    void ForgetProfileId(std::string_view profileId);

    const std::vector<std::string>& _pProfileIdList();
    std::string _pProfileIdListAsStr() { return _profileIdListAsStr._pValue(); }
    void _pProfileIdListAsStr(const std::string& text) { _profileIdListAsStr._pValue(text); }

private:
    void InitProfileIdList();
    void SaveProfileIdList();

    PlayerPrefsValue<std::string> _profileIdListAsStr;
    std::optional<std::vector<std::string>> _profileIdList;
};

}  // namespace BraskEngine::SaveData
