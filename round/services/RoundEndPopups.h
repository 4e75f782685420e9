#pragma once

#include "engine/core/EnumNames.h"

#include <cstdint>

// What the play screen hands to the front end's level-end and event round-end popups as a round ends: the
// round's final score and, for a level round, whether the level was completed or failed. The popups' static
// setters of the score and the ending keep their values here, where the popups read them when they show;
// until a round has ended the score is 0 and the ending FAILED.
//   RoundEndPopups::SetLevelEnd(WholeCount(ControllerRound::_pScore()), RoundEndPopups::eLevelEndType::COMPLETE);
class RoundEndPopups {
public:
    enum class eLevelEndType { FAILED = 0, COMPLETE = 1 };

    RoundEndPopups() = delete;

    // The level-end popup's score and ending (ScreenPopupLevelEnd._pScore, _pLevelEndType).
    static void SetLevelEnd(uint64_t score, eLevelEndType levelEndType);
    static uint64_t _pLevelEndScore();
    static eLevelEndType _pLevelEndType();
    // The event round-end popup's score (ScreenPopupEventRoundEnd._pScore).
    static void SetEventRoundEnd(uint64_t score);
    static uint64_t _pEventRoundEndScore();
};
ENGINE_ENUM_NAMES(RoundEndPopups::eLevelEndType, FAILED, COMPLETE)
