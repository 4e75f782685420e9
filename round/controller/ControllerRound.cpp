/*
 * Runs the life cycle and the per-frame step of the single round manager, and gives the rest of
 * the game static access to its fields. On creation the component claims the shared instance and
 * hands the game flow a table of operations bound to it; on removal the holder withdraws that
 * table first and then gives up the instance. In the GAME_ROUND state each frame advances the
 * multiplier and then, if the round uses objectives, their progress. The properties below go
 * through the same instance reference, so they also work when no controller exists.
 */
#include "round/controller/ControllerRound.h"

#include "round/flow/ControllerGameFlow.h"
#include "round/flow/GameFlowRound.h"

#include "framework/startup/SingleInstance.h"

#include "engine/core/Objects.h"

#include <algorithm>

using BraskEngine::ClaimSingleInstance;
using BraskEngine::ReleaseSingleInstance;
using BraskEngine::SingleInstancePolicy;

ENGINE_REGISTER_TYPE(ControllerRound)

namespace {

float Clamp01(float value) { return std::clamp(value, 0.0f, 1.0f); }

// The event name is answered by reference, so its fallback has to outlive the call; the static
// string does, where a temporary would dangle.
const std::string& EmptyText() {
    static const std::string empty;
    return empty;
}

}  // namespace

// The game flow starts and prepares rounds through these while this controller exists.
void ControllerRound::OnCreate() {
    // Has to come first: an object that fails the claim must neither persist across scenes nor
    // replace the operations bound to the controller that holds the instance.
    if (!ClaimSingleInstance(_instance, *this, SingleInstancePolicy::Controller(DEBUG_LOG_PREFIX))) return;
    engine::DontDestroyOnLoad(&GetGameObject());
    // Entries that name a member function run it on this object, while the lambdas go through the
    // static properties and select the getter or setter overload by how they call it. Designated
    // initializers must keep the order in which the operations struct declares its fields.
    GameFlowRound::InstallOperations({
        .startRound = {this, &ControllerRound::StartRound},
        .startFtue = {this, &ControllerRound::StartFtue},
        .roundStartCardInitialisation = {this, &ControllerRound::RoundStartCardInitialisation},
        .getLevel = {this, [] { return ControllerRound::_pLevel(); }},
        .setLevel = {this, [](int level) { ControllerRound::_pLevel(level); }},
        .setUseObjectives = {this, [](bool useObjectives) { ControllerRound::_pUseObjectives(useObjectives); }},
        .setObjectives = {this,
                          [](const GameFlowRound::Objectives& objectives) {
                              // The property takes its argument by value, so the round keeps its
                              // own copy of the list and later changes to the caller's list do not
                              // reach it.
                              ControllerRound::_pObjectives(objectives);
                          }},
        .getIsEvent = {this, [] { return ControllerRound::_pIsEvent(); }},
        .setIsEvent = {this, [](bool isEvent) { ControllerRound::_pIsEvent(isEvent); }},
        .leaveGameRound = {this, &ControllerRound::OnLeaveGameRound},
    });
}

void ControllerRound::OnRemove() {
    // Only the holder clears the table, so removing a duplicate that failed its claim leaves the
    // live controller's operations installed. The test stands before the release because it needs
    // the instance to still point here.
    if (_instance.Get() == this) GameFlowRound::InstallOperations({});
    ReleaseSingleInstance(_instance, *this);
}

void ControllerRound::OnFrame() {
    if (ControllerGameFlow::_pGameFlowState() != ControllerGameFlow::eGameFlowState::GAME_ROUND) return;
    // The multiplier moves first, so the objectives are checked after this frame's multiplier
    // step.
    UpdateScoreMultiplier();
    if (_useObjectives) UpdateObjectives();
}

// Called through the leaveGameRound operation. OnFrame does nothing once the state has changed, so
// counters raised after its last step would otherwise be missing from the progress.
void ControllerRound::OnLeaveGameRound() {
    if (_useObjectives) UpdateObjectiveProgress();
}

// The second argument of Get is the answer without a controller, which can differ from the field's
// initial value: _pBlockerLife answers 5 with no controller, but 0 from a new one whose set-up has
// not run.
int ControllerRound::_pLevel() { return Get(&ControllerRound::_level, 0); }
void ControllerRound::_pLevel(int level) { Set(&ControllerRound::_level, level); }
int ControllerRound::_pZone() { return Get(&ControllerRound::_zone, 0); }
// Null means that no list was set; a list that was set but is empty gives a valid pointer. The
// pointer looks into the controller's own field, so fetch it again after the list is replaced and
// do not keep it beyond the controller's life.
const ControllerRound::ObjectiveList* ControllerRound::_pObjectives() {
    return Optional(&ControllerRound::_objectives);
}
// Passing nullopt makes the getter answer null again. Only the list changes here: the progress
// vectors keep their old length and contents.
void ControllerRound::_pObjectives(std::optional<ObjectiveList> objectives) {
    Set(&ControllerRound::_objectives, std::move(objectives));
}
bool ControllerRound::_pUseObjectives() { return Get(&ControllerRound::_useObjectives, false); }
// Gates both the per-frame objective update and the last one on leaving the round; the score
// multiplier runs either way.
void ControllerRound::_pUseObjectives(bool useObjectives) { Set(&ControllerRound::_useObjectives, useObjectives); }
bool ControllerRound::_pIsEvent() { return Get(&ControllerRound::_isEvent, false); }
void ControllerRound::_pIsEvent(bool isEvent) { Set(&ControllerRound::_isEvent, isEvent); }
bool ControllerRound::_pIsTutorial() { return Get(&ControllerRound::_isTutorial, false); }
void ControllerRound::_pIsTutorial(bool isTutorial) { Set(&ControllerRound::_isTutorial, isTutorial); }
bool ControllerRound::_pShowConveyorButton() { return Get(&ControllerRound::_showConveyorButton, false); }
void ControllerRound::_pShowConveyorButton(bool show) { Set(&ControllerRound::_showConveyorButton, show); }
// Written out because Get returns by value and would copy the string. The reference is to the live
// field, so it shows later changes and ends with the controller.
const std::string& ControllerRound::_pEventName() {
    const ControllerRound* round = _instance.Get();
    return round != nullptr ? round->_eventName : EmptyText();
}

float ControllerRound::_pConveyorBaseSpeed() {
    return Get(&ControllerRound::_conveyorBaseSpeed, DEFAULT_CONVEYOR_BASE_SPEED);
}
void ControllerRound::_pConveyorBaseSpeed(float speed) { Set(&ControllerRound::_conveyorBaseSpeed, speed); }
bool ControllerRound::_pScoreMultiplierDecrease() { return Get(&ControllerRound::_scoreMultiplierDecrease, true); }
void ControllerRound::_pScoreMultiplierDecrease(bool decrease) {
    Set(&ControllerRound::_scoreMultiplierDecrease, decrease);
}
int ControllerRound::_pNumberOfHands() { return Get(&ControllerRound::_numberOfHands, DEFAULT_NUMBER_OF_HANDS); }
int ControllerRound::_pConveyorLevel() { return Get(&ControllerRound::_conveyorLevel, 0); }
float ControllerRound::_pConveyorHandsProgress() {
    const ControllerRound* round = _instance.Get();
    // Guards the division below, as zero hands per level would otherwise divide by zero.
    if (round == nullptr || round->_conveyorHandsPerLevel == 0) return 0;
    // Both counts are cast before dividing, since integer division would drop the fraction: 3
    // hands of 4 give 0.75, and 5 of 4 are held at 1.
    return Clamp01(static_cast<float>(round->_conveyorHands) / static_cast<float>(round->_conveyorHandsPerLevel));
}
double ControllerRound::_pScoreMultiplier() { return Get(&ControllerRound::_scoreMultiplier, 0.0); }
float ControllerRound::_pScoreMultiplierTimerNormalised() {
    const ControllerRound* round = _instance.Get();
    // The maximum is 0 in a new controller, so this also covers the time before a multiplier timer
    // has been set.
    if (round == nullptr || round->_scoreMultiplierTimerMax == 0) return 0;
    // With a maximum of 6, a timer at 1.5 gives 0.25; a timer that has run below zero gives 0.
    return Clamp01(round->_scoreMultiplierTimer / round->_scoreMultiplierTimerMax);
}

bool ControllerRound::_pHasTimeLimit() { return Get(&ControllerRound::_hasTimeLimit, false); }
bool ControllerRound::_pHasMovesLimit() { return Get(&ControllerRound::_hasMovesLimit, false); }
float ControllerRound::_pGameTime() { return Get(&ControllerRound::_gameTime, 0.0f); }
// Changes the seconds left only; the elapsed time is a separate field and does not follow.
void ControllerRound::_pGameTime(float seconds) { Set(&ControllerRound::_gameTime, seconds); }
float ControllerRound::_pGameTimeElapsed() { return Get(&ControllerRound::_gameTimeElapsed, 0.0f); }
int ControllerRound::_pMovesRemaining() { return Get(&ControllerRound::_movesRemaining, 0); }
// Storing a count does not switch the moves limit on, because _hasMovesLimit is separate, and it
// leaves _movesMade alone.
void ControllerRound::_pMovesRemaining(int moves) { Set(&ControllerRound::_movesRemaining, moves); }

double ControllerRound::_pScore() { return Get(&ControllerRound::_score, 0.0); }
void ControllerRound::_pScore(double score) { Set(&ControllerRound::_score, score); }
// The braces give the fallback the field's type. Get deduces one T from both arguments, so a plain
// 0 would deduce int and not compile.
uint64_t ControllerRound::_pCoins() { return Get(&ControllerRound::_coins, uint64_t{0}); }
// Like the other counter setters, this replaces the total instead of adding to it. To count one
// more, a caller writes _pCoins(_pCoins() + 1), which has no effect without a controller.
void ControllerRound::_pCoins(uint64_t coins) { Set(&ControllerRound::_coins, coins); }
uint64_t ControllerRound::_pGems() { return Get(&ControllerRound::_gems, uint64_t{0}); }
void ControllerRound::_pGems(uint64_t gems) { Set(&ControllerRound::_gems, gems); }
uint64_t ControllerRound::_pCards() { return Get(&ControllerRound::_cards, uint64_t{0}); }
void ControllerRound::_pCards(uint64_t cards) { Set(&ControllerRound::_cards, cards); }
uint64_t ControllerRound::_pBombs() { return Get(&ControllerRound::_bombs, uint64_t{0}); }
void ControllerRound::_pBombs(uint64_t bombs) { Set(&ControllerRound::_bombs, bombs); }
uint64_t ControllerRound::_pDynamite() { return Get(&ControllerRound::_dynamite, uint64_t{0}); }
void ControllerRound::_pDynamite(uint64_t dynamite) { Set(&ControllerRound::_dynamite, dynamite); }
uint64_t ControllerRound::_pVines() { return Get(&ControllerRound::_vines, uint64_t{0}); }
void ControllerRound::_pVines(uint64_t vines) { Set(&ControllerRound::_vines, vines); }
uint64_t ControllerRound::_pBubbleCards() { return Get(&ControllerRound::_bubbleCards, uint64_t{0}); }
void ControllerRound::_pBubbleCards(uint64_t cards) { Set(&ControllerRound::_bubbleCards, cards); }
uint64_t ControllerRound::_pBlockers() { return Get(&ControllerRound::_blockers, uint64_t{0}); }
void ControllerRound::_pBlockers(uint64_t blockers) { Set(&ControllerRound::_blockers, blockers); }
uint64_t ControllerRound::_pJokers() { return Get(&ControllerRound::_jokers, uint64_t{0}); }
void ControllerRound::_pJokers(uint64_t jokers) { Set(&ControllerRound::_jokers, jokers); }
uint64_t ControllerRound::_pUfoZaps() { return Get(&ControllerRound::_ufoZaps, uint64_t{0}); }
void ControllerRound::_pUfoZaps(uint64_t zaps) { Set(&ControllerRound::_ufoZaps, zaps); }
uint64_t ControllerRound::_pFloatCards() { return Get(&ControllerRound::_floatCards, uint64_t{0}); }
void ControllerRound::_pFloatCards(uint64_t cards) { Set(&ControllerRound::_floatCards, cards); }
uint64_t ControllerRound::_pFloatAces() { return Get(&ControllerRound::_floatAces, uint64_t{0}); }
void ControllerRound::_pFloatAces(uint64_t aces) { Set(&ControllerRound::_floatAces, aces); }
uint64_t ControllerRound::_pBestHandScore() { return Get(&ControllerRound::_bestHandScore, uint64_t{0}); }
// Stores the value without comparing it, so a lower score would replace a higher one; keeping the
// maximum is up to the caller.
void ControllerRound::_pBestHandScore(uint64_t score) { Set(&ControllerRound::_bestHandScore, score); }
// The literals here and in the next three getters follow eSuit: 0 diamonds, 1 hearts, 2 spades, 3
// clubs. Reordering that enumeration means changing them too.
uint64_t ControllerRound::_pSuitsD() { return _instance ? _instance->GetSuit(0) : 0; }
uint64_t ControllerRound::_pSuitsH() { return _instance ? _instance->GetSuit(1) : 0; }
uint64_t ControllerRound::_pSuitsS() { return _instance ? _instance->GetSuit(2) : 0; }
uint64_t ControllerRound::_pSuitsC() { return _instance ? _instance->GetSuit(3) : 0; }

// This pointer and the three progress pointers below lead into the controller's own vectors, so
// they must not be kept across a rebuild of those vectors.
const std::vector<bool>* ControllerRound::_pObjectivesComplete() {
    return Optional(&ControllerRound::_objectivesComplete);
}
const std::vector<uint64_t>* ControllerRound::_pObjectivesProgress() {
    return Optional(&ControllerRound::_objectivesProgress);
}
const std::vector<std::string>* ControllerRound::_pObjectivesProgressString() {
    return Optional(&ControllerRound::_objectivesProgressString);
}
const std::vector<float>* ControllerRound::_pObjectivesProgressValue() {
    return Optional(&ControllerRound::_objectivesProgressValue);
}
bool ControllerRound::_pDebugCompleteObjectives() { return Get(&ControllerRound::_debugCompleteObjectives, false); }
void ControllerRound::_pDebugCompleteObjectives(bool complete) {
    Set(&ControllerRound::_debugCompleteObjectives, complete);
}

int ControllerRound::_pBombCounter() { return Get(&ControllerRound::_bombCounter, 0); }
int ControllerRound::_pDynamiteCounter() { return Get(&ControllerRound::_dynamiteCounter, 0); }
int ControllerRound::_pBlockerLife() { return Get(&ControllerRound::_blockerLife, DEFAULT_BLOCKER_LIFE); }
bool ControllerRound::_pHasVines() { return Get(&ControllerRound::_hasVines, false); }
bool ControllerRound::_pHasUfo() { return Get(&ControllerRound::_hasUfo, false); }
bool ControllerRound::_pHasBubble() { return Get(&ControllerRound::_hasBubbles, false); }
bool ControllerRound::_pHasFire() { return Get(&ControllerRound::_hasFire, false); }
bool ControllerRound::_pHasShuffle() { return Get(&ControllerRound::_hasShuffle, false); }
// The Moves properties of the hazards answer the period between two steps; the running countdowns
// stay in the CurrentMoves fields and have no property.
int ControllerRound::_pVineMoves() { return Get(&ControllerRound::_vineMoves, 0); }
int ControllerRound::_pUfoMoves() { return Get(&ControllerRound::_ufoMoves, 0); }
int ControllerRound::_pBubbleMoves() { return Get(&ControllerRound::_bubbleMoves, 0); }
int ControllerRound::_pBubbleHold() { return Get(&ControllerRound::_bubbleHold, 0); }
int ControllerRound::_pFireMoves() { return Get(&ControllerRound::_fireMoves, 0); }
int ControllerRound::_pFireLife() { return Get(&ControllerRound::_fireLife, 0); }
int ControllerRound::_pFireSpread() { return Get(&ControllerRound::_fireSpread, 0); }
int ControllerRound::_pShuffleMoves() { return Get(&ControllerRound::_shuffleMoves, 0); }
// The avalanche has no flag property like those of the other hazards, so only its period can be
// read from outside.
int ControllerRound::_pAvalancheMoves() { return Get(&ControllerRound::_avalancheMoves, 0); }
// The vine fallbacks are 5, 3 and 3, whereas the fields themselves start at 0 until they are given
// values.
float ControllerRound::_pVineMaxLife() { return Get(&ControllerRound::_vineMaxLife, DEFAULT_VINE_MAX_LIFE); }
float ControllerRound::_pVineGrowRate() { return Get(&ControllerRound::_vineGrowRate, DEFAULT_VINE_GROW_RATE); }
float ControllerRound::_pVineGrowDelay() { return Get(&ControllerRound::_vineGrowDelay, DEFAULT_VINE_GROW_DELAY); }
