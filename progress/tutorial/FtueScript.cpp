/*
 * Implements the vocabulary of the tutorial scripts on top of three singletons: the overlay popup,
 * the play screen and the game flow. Modules check GuardsMet before they switch or step, then call
 * the rest to show messages, move the finger and restrict the round. The overlay and belt helpers
 * test for null themselves and do nothing without their screen. The helpers that go through
 * Screen() do not, so they rely on the PLAY_SCREEN guard.
 */
#include "progress/tutorial/FtueScript.h"

#include "progress/collections/ControllerCollections.h"
#include "progress/services/TutorialScreens.h"
#include "progress/tutorial/ControllerFtue.h"
#include "progress/tutorial/ScreenPopupFtue.h"
#include "round/flow/ControllerGameFlow.h"
#include "round/flow/GameFlowScreens.h"
#include "round/screens/ScreenGame.h"

#include "framework/localisation/LocalisationFacade.h"

#include <array>
#include <utility>

namespace FtueScript {

namespace {

using eGameFlowState = ControllerGameFlow::eGameFlowState;

// Registered means only that the screen can be found by name; IsShowing is the test for being on
// display.
bool Registered(std::string_view screenName) { return GameFlowScreens::Find(screenName) != nullptr; }

}  // namespace

// The overlay and the controller are required even when needs is 0.
bool GuardsMet(unsigned needs) {
    if (ScreenPopupFtue::_pInstance() == nullptr || ControllerFtue::_pInstance() == nullptr) return false;
    const std::array<std::pair<eNeed, bool (*)()>, 10> tests = {{
        {PLAY_SCREEN, [] { return ScreenGame::_pInstance() != nullptr; }},
        {PAUSE_POPUP, [] { return Registered(TutorialScreens::PAUSE); }},
        {LEVEL_END_POPUP, [] { return Registered(TutorialScreens::LEVEL_END); }},
        {BOOSTS_POPUP, [] { return Registered(TutorialScreens::BOOSTS); }},
        {NAVIGATION, [] { return Registered(TutorialScreens::NAVIGATION); }},
        {UPGRADES, [] { return Registered(TutorialScreens::UPGRADES); }},
        {MAP, [] { return Registered(TutorialScreens::MAP); }},
        {LEVEL_INFO, [] { return Registered(TutorialScreens::LEVEL_INFO); }},
        {NEW_FEATURE_POPUP, [] { return Registered(TutorialScreens::NEW_FEATURE); }},
        {UPGRADE_LEVELS, [] { return ControllerCollections::_pUpgrades() != nullptr; }},
    }};
    // Only rows whose bit is set are tested: NAVIGATION | UPGRADES is 16 | 32 = 48, so two of the
    // ten run. A new eNeed value needs a row in the table, or its bit passes untested.
    for (const auto& [need, met] : tests) {
        if ((needs & need) != 0 && !met()) return false;
    }
    return true;
}

bool InPause() { return ControllerGameFlow::_pGameFlowState() == eGameFlowState::PAUSE; }

// The two PRE_ states count as ended, so this turns true before GAME_OVER or LEVEL_COMPLETE is
// reached.
bool RoundEnded() {
    switch (ControllerGameFlow::_pGameFlowState()) {
        case eGameFlowState::PRE_GAME_OVER:
        case eGameFlowState::PRE_LEVEL_COMPLETE:
        case eGameFlowState::GAME_OVER:
        case eGameFlowState::LEVEL_COMPLETE: return true;
        default: return false;
    }
}

bool IntroOver() {
    const ScreenGame* screen = ScreenGame::_pInstance();
    // Both flags are needed: an intro that is not running may not have started yet, and the played
    // flag tells that apart from one that is over.
    return screen != nullptr && !screen->_pReadySetGo() && screen->_pReadySetGoPlayed();
}

int QueuedMessages() {
    const ScreenPopupFtue* overlay = ScreenPopupFtue::_pInstance();
    // The message on display still counts, because the overlay removes it only after its closing
    // clip. QueueEmpty therefore turns true once the last panel has closed, and also when there is
    // no overlay.
    return overlay != nullptr ? static_cast<int>(overlay->_pMessageList().size()) : 0;
}

bool QueueEmpty() { return QueuedMessages() == 0; }

bool IsShowing(std::string_view screenName) {
    const BraskEngine::ScreenBase* screen = GameFlowScreens::Find(screenName);
    return screen != nullptr && screen->_pIsShowing();
}

// A key without a text comes back as the key itself, so the message is never lost.
std::string Localised(std::string_view key) {
    return BraskEngine::LocalisationFacade::Instance().GetString(std::string(key)).value_or(std::string(key));
}

void ShowOverlay() {
    ScreenPopupFtue* overlay = ScreenPopupFtue::_pInstance();
    // Showing the overlay again would run OnShowScreen and throw away the queued messages, so an
    // overlay already up is left alone.
    if (overlay == nullptr || overlay->_pIsShowingNotExiting()) return;
    GameFlowScreens::ShowPopupOverlay(overlay, ScreenPopupFtue::TYPE_NAME);
}

void Message(std::string_view key, float y) {
    if (ScreenPopupFtue* overlay = ScreenPopupFtue::_pInstance()) overlay->AddMessage(Localised(key), {0, y, 0});
}

// The overlay does not close at once: it waits for the finger to fade, which is why scripts call
// DismissFinger as well.
void FinishOverlay() {
    if (ScreenPopupFtue* overlay = ScreenPopupFtue::_pInstance()) overlay->Finish();
}

void DismissFinger() {
    if (ScreenPopupFtue* overlay = ScreenPopupFtue::_pInstance()) overlay->DismissFinger();
}

void SetTapActive(bool active) {
    if (ScreenPopupFtue* overlay = ScreenPopupFtue::_pInstance()) overlay->SetTapActive(active);
}

void DragToSlot(GameDefines::eValue value, GameDefines::eSuit suit, int slot, float dx, float dy) {
    ScreenPopupFtue* overlay = ScreenPopupFtue::_pInstance();
    const ScreenGame* screen = ScreenGame::_pInstance();
    // Both are needed: the play screen gives the two points, the overlay draws the finger and the
    // card between them.
    if (overlay == nullptr || screen == nullptr) return;
    const engine::Vector2 from = screen->GetConveyorCardScreenPoint(static_cast<int>(value), static_cast<int>(suit));
    const engine::Vector2 to = screen->GetHandHolderScreenPoint(slot, {dx, dy, 0});
    overlay->InitFingerDrag(from, to, true, true);
    overlay->InitCard(value, suit);
}

void TapAt(engine::Vector2 point, eFtueFingerDirection direction, bool highlight) {
    if (ScreenPopupFtue* overlay = ScreenPopupFtue::_pInstance()) overlay->InitFingerTap(point, direction, highlight);
}

void PointAt(engine::Vector2 point, eFtueFingerDirection direction) {
    if (ScreenPopupFtue* overlay = ScreenPopupFtue::_pInstance())
        overlay->InitFingerPoint({point}, direction, 1, true, true);
}

engine::Vector2 SlotPoint(int slot) {
    const ScreenGame* screen = ScreenGame::_pInstance();
    return screen != nullptr ? screen->GetHandHolderScreenPoint(slot, engine::Vector3::ZERO) : engine::Vector2::ZERO;
}

void Funnel(eFtueFunnelEventID step) { ProjectAnalyticsFacade::OnFtueFunnelEvent(step); }

// Precondition: the play screen exists. Callers name PLAY_SCREEN in the guards of every path that
// leads here.
ScreenGame& Screen() { return *ScreenGame::_pInstance(); }

void SetDraggable(GameDefines::eValue value, GameDefines::eSuit suit, GameDefines::eHandHolderMask mask) {
    Screen().SetDraggable(static_cast<int>(value), static_cast<int>(suit), static_cast<int>(mask), true);
}

void SetAllConveyorDraggable(GameDefines::eHandHolderMask mask) {
    Screen().SetAllConveyorDraggable(static_cast<int>(mask), true);
}

// This reads the hand the slot holds now, while SlotClaimed reads the one recorded at the last
// claim.
bool SlotForms(int slot, GameDefines::eHandType hand) {
    return Screen().GetHandHolderHandType(slot) == static_cast<int>(hand);
}

bool SlotClaimed(int slot, GameDefines::eHandType hand) {
    return Screen().GetHandHolderPlayedHandType(slot) == static_cast<int>(hand);
}

void ClearPlayedHandType(int slot) { Screen().SetHandHolderPlayedHandType(slot, -1); }

// With the map level at 9, level 9 is a first play and level 8 a replay.
bool IsReplay(int level) { return level < ControllerCollections::_pMapLevel(); }

// On a first play, a stock of 2 becomes 3 with ONE_MORE and stays 2 with AT_LEAST_ONE, which only
// lifts 0 to 1. ONE_MORE adds on every call, so call it once per lesson.
bool GiveLessonBoost(GameDefines::eBoost boost, int level, eBoostGrant grant) {
    const int index = static_cast<int>(boost);
    const int stock = ControllerCollections::GetBoost(index);
    if (!IsReplay(level)) {
        if (grant == eBoostGrant::ONE_MORE) {
            ControllerCollections::AddBoost(index, 1);
        } else if (stock < 1) {
            ControllerCollections::SetBoost(index, 1);
        }
    }
    // The stock is read again because the value above dates from before the grant. On a replay the
    // answer is true only if the player already had one.
    return ControllerCollections::GetBoost(index) > 0;
}

void HoldBelt(bool held) {
    if (ScreenGame* screen = ScreenGame::_pInstance()) screen->_pFtueFreezeConveyor(held);
}

// This only ever holds the belt; releasing it takes HoldBelt(false). The count has to match
// exactly, so with 3 asked for, 4 cards do not trigger it.
void HoldBeltAt(int count) {
    const ScreenGame* screen = ScreenGame::_pInstance();
    if (screen != nullptr && screen->NumberOfCardsOnConveyor() == count) HoldBelt(true);
}

bool BeltStopped() {
    const ScreenGame* screen = ScreenGame::_pInstance();
    return screen != nullptr && screen->_pFtueConveyorSpeed() == 0.0f;
}

}  // namespace FtueScript
