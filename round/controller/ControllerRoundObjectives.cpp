/*
 * Turns the round's counters into objective progress. UpdateObjectives advances the game clock and
 * then refreshes each objective: ObjectiveCounter finds the matching counter, the value is capped
 * at the target, and the result is stored as a number, a text and a fraction. These go into lists
 * that run parallel to _objectives and are created by SetUpLevelRound. LevelObjectivesComplete
 * reads only the completion flags, so its answer is as fresh as the last update.
 */
#include "round/controller/ControllerRound.h"
#include "round/format/GlobalDefines.h"
#include "round/format/WholeCount.h"
#include "round/screens/ScreenGame.h"
#include "round/services/RoundAnalytics.h"

#include "engine/math/Color.h"
#include "engine/runtime/Time.h"

#include <algorithm>
#include <cmath>

using GameDefines::eHandType;
using GameDefines::eLevelObjective;
using GameDefines::GlobalDefines;

namespace {

size_t HandIndex(eHandType handType) { return static_cast<size_t>(handType); }

// The objectives counted per suit, in the suit order D, H, S, C, and the hand type each counts.
struct SuitRow {
    // The objectives for the other suits must follow this one directly in the enum, because the
    // suit is found by subtracting it.
    eLevelObjective first;
    eHandType handType;  // NO_HAND: cards scored of the suit
};
constexpr SuitRow SUIT_ROWS[] = {
    {eLevelObjective::COLLECT_D, eHandType::NO_HAND},
    {eLevelObjective::COLLECT_D_FLUSH, eHandType::FLUSH},
    {eLevelObjective::COLLECT_D_STRAIGHTFLUSH, eHandType::STRAIGHT_FLUSH},
    {eLevelObjective::COLLECT_D_ROYALFLUSH, eHandType::ROYAL_FLUSH},
};

// Survival time reads like "45s / 60s" and plain counts like "3 / 10"; scores go through the
// number formatter on both sides.
std::string ProgressText(eLevelObjective type, uint64_t progress, uint64_t target) {
    switch (type) {
        case eLevelObjective::SURVIVE_TIME: return std::to_string(progress) + "s / " + std::to_string(target) + "s";
        case eLevelObjective::SCORE:
        case eLevelObjective::GET_ONE_HAND_SCORE:
            return GlobalDefines::DoubleToFormattedString(static_cast<double>(progress), engine::Color::CYAN) + " / " +
                   GlobalDefines::DoubleToFormattedString(static_cast<double>(target), engine::Color::CYAN);
        default: return std::to_string(progress) + " / " + std::to_string(target);
    }
}

}  // namespace

uint64_t ControllerRound::ObjectiveCounter(eLevelObjective objectiveType) const {
    const int type = static_cast<int>(objectiveType);
    for (const SuitRow& row : SUIT_ROWS) {
        // The distance from the row's first objective is the suit index: two places after
        // COLLECT_D_FLUSH gives suit 2, spades, and so the flush tally of that suit. A distance
        // outside the suit range means that the objective belongs to another row or to none.
        const int suit = type - static_cast<int>(row.first);
        if (suit < 0 || suit >= SUIT_COUNT) continue;
        if (row.handType == eHandType::NO_HAND) return _suits[static_cast<size_t>(suit)];
        return _handsByTypeSuit[HandIndex(row.handType)][static_cast<size_t>(suit)];
    }
    if (type >= static_cast<int>(eLevelObjective::COLLECT_PAIR) &&
        type <= static_cast<int>(eLevelObjective::COLLECT_ROYALFLUSH)) {
        // Maps the objective by its offset, so COLLECT_PAIR to COLLECT_ROYALFLUSH must keep the
        // same order as eHandType from PAIR on. Inserting a value in just one of the enums would
        // shift the tallies.
        return _handsByType[static_cast<size_t>(type - static_cast<int>(eLevelObjective::COLLECT_PAIR)) +
                            HandIndex(eHandType::PAIR)];
    }
    switch (objectiveType) {
        case eLevelObjective::SURVIVE_TIME: return WholeCount(_gameTimeElapsed);
        case eLevelObjective::SCORE: return WholeCount(_score);
        case eLevelObjective::COLLECT_CARDS: return _cards;
        case eLevelObjective::COLLECT_HANDS: return _handsPlayed;
        case eLevelObjective::COLLECT_A_LOW_STRAIGHT: return _handsALowStraight;
        case eLevelObjective::COLLECT_A_LOW_STRAIGHTFLUSH: return _handsALowStraightFlush;
        case eLevelObjective::COLLECT_PAIR_AA: return _handsAA;
        case eLevelObjective::COLLECT_BOMBS: return _bombs;
        case eLevelObjective::GET_MULTIPLIER: return WholeCount(_scoreMultiplierMaxValue);
        case eLevelObjective::COLLECT_GEMS: return _gems;
        case eLevelObjective::GET_ONE_HAND_SCORE: return _bestHandScore;
        case eLevelObjective::COLLECT_DYNAMITE: return _dynamite;
        case eLevelObjective::REMOVE_BLOCKERS: return _blockers;
        case eLevelObjective::REMOVE_VINES: return _vines;
        case eLevelObjective::UFO_ZAPCARDS: return _ufoZaps;
        case eLevelObjective::COLLECT_BUBBLES: return _bubbleCards;
        case eLevelObjective::FLOAT_CARDS: return _floatCards;
        case eLevelObjective::FLOAT_ACES: return _floatAces;
        case eLevelObjective::MOVES: return _movesMade;
        case eLevelObjective::JOKERS: return _jokers;
        // An objective without a counter stays at 0 and is met only by a target of 0 or by the
        // debug switch.
        default: return 0;
    }
}

void ControllerRound::UpdateObjectives() {
    const ScreenGame* screen = ScreenGame::_pInstance();
    // The clock stands still until the ready-set-go has played and is no longer showing. It
    // advances before the progress update, so SURVIVE_TIME sees the current frame's time.
    if (screen != nullptr && !screen->_pReadySetGo() && screen->_pReadySetGoPlayed()) {
        _gameTimeElapsed += engine::Time::DeltaTime();
    }
    UpdateObjectiveProgress();
}

void ControllerRound::UpdateObjectiveProgress() {
    if (!_objectives || !_objectivesComplete) return;
    // The shortest list sets the limit, so an index stays valid in all five even if their lengths
    // differ.
    const size_t count = std::min({_objectives->size(), _objectivesComplete->size(), _objectivesProgress->size(),
                                   _objectivesProgressString->size(), _objectivesProgressValue->size()});
    for (size_t i = 0; i < count; ++i) {
        const Level::LevelObjective& objective = (*_objectives)[i];
        const uint64_t target = objective._pCount();
        // Progress never passes the target: with a target of 20, a counter of 5 gives 5 and a
        // fraction of 0.25, and a counter of 23 gives 20 and 1.
        const uint64_t progress =
            _debugCompleteObjectives ? target : std::min(ObjectiveCounter(objective._pOjectiveType()), target);
        (*_objectivesProgress)[i] = progress;
        // The flag is set once and not cleared here, so completion is reported a single time and
        // holds even if the counter drops later.
        if (!(*_objectivesComplete)[i] && progress >= target) {
            RoundAnalytics::OnObjectiveComplete(_level, objective._pOjectiveType());
            (*_objectivesComplete)[i] = true;
        }
        (*_objectivesProgressString)[i] = ProgressText(objective._pOjectiveType(), progress, target);
        // A target of 0 is met from the start: its fraction is full rather than 0 / 0.
        (*_objectivesProgressValue)[i] =
            target == 0 ? 1.0f : static_cast<float>(static_cast<double>(progress) / static_cast<double>(target));
    }
}

bool ControllerRound::LevelObjectivesComplete() const {
    if (!_objectivesComplete) return false;
    const size_t count = _objectives ? _objectives->size() : 0;
    // Fewer flags than objectives counts as not complete, and this test also keeps the end of the
    // range below inside the list. With no objectives but an existing flag list, the result is
    // true.
    if (count > _objectivesComplete->size()) return false;
    return std::all_of(_objectivesComplete->begin(), _objectivesComplete->begin() + static_cast<std::ptrdiff_t>(count),
                       [](bool complete) { return complete; });
}
