#pragma once

#include <cstdint>

// What the play screen hands to the front end's event round-end popup as an event round ends: the round's
// final score. The popup's static setter of the score keeps its value here, where the popup reads it when it
// shows; until an event round has ended the score is 0. (The level-end popup takes its result through
// FrontEndScreens::ILevelEndPopup.)
//   RoundEndPopups::SetEventRoundEnd(WholeCount(ControllerRound::_pScore()));
class RoundEndPopups {
public:
    RoundEndPopups() = delete;

    // The event round-end popup's score (ScreenPopupEventRoundEnd._pScore).
    static void SetEventRoundEnd(uint64_t score);
    static uint64_t _pEventRoundEndScore();
};
