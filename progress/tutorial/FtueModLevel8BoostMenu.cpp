/*
 * Guides the player through the boosts popup, first to the Frenzy button and then to the start
 * button. Both ways in lock the popup, and later states open one button at a time. They differ in
 * that START shows messages and provides a Frenzy, while START_FROM_REPLAY does neither. They meet
 * in BUTTON_CONTINUE as soon as the Frenzy count is above 0, and a press on start ends the lesson.
 */
#include "progress/tutorial/FtueModLevel8BoostMenu.h"

#include "progress/collections/ControllerCollections.h"
#include "progress/tutorial/FtueScreenHooks.h"

#include <algorithm>

ENGINE_REGISTER_TYPE(FtueModLevel8BoostMenu)

using namespace FtueScript;
using FtueScreenHooks::Boosts;
using GameDefines::eBoost;
using eState = FtueModLevel8BoostMenu::eState;

namespace {

constexpr int FRENZY = static_cast<int>(eBoost::FRENZY);
constexpr float TEXT_Y = 400;

}  // namespace

FtueModLevel8BoostMenu::FtueModLevel8BoostMenu()
    : FtueModScript({.switchNeeds = BOOSTS_POPUP, .stepNeeds = BOOSTS_POPUP}) {}

// The popup itself knows whether it was opened for a replay; if not, the module begins at
// _stateToStart.
eState FtueModLevel8BoostMenu::StartState() const {
    return Boosts()._pFromReplay() ? eState::START_FROM_REPLAY : _stateToStart;
}

// The start button opens again in BUTTON_CONTINUE; until then the player cannot begin the round
// past the lesson.
void FtueModLevel8BoostMenu::LockPopup() {
    Boosts().ShowBtnBack(false);
    Boosts().InteractableBtnStartGame(false);
    Boosts().SetBuyButtonsInteractable(false);
}

void FtueModLevel8BoostMenu::EnterState(eState state) {
    switch (state) {
        case eState::START:
            ShowOverlay();
            SetTapActive(true);
            Message("FTUE_L08Boost_Start1", TEXT_Y);
            Message("FTUE_L08Boost_Start2", TEXT_Y);
            LockPopup();
            Boosts()._pBoostFree(eBoost::FRENZY, true);
            // The lesson's Frenzy never takes away one the player owns.
            ControllerCollections::SetBoost(FRENZY, std::max(ControllerCollections::GetBoost(FRENZY), 1));
            break;
        case eState::START_FROM_REPLAY:
            // A replay gives no free Frenzy: the player takes one of the shop's or leaves with the back key.
            ShowOverlay();
            SetTapActive(true);
            LockPopup();
            break;
        case eState::BOOST_FINGER:
        case eState::BOOST_FINGER_FROM_REPLAY:
            // Both finger states share this code; they are separate only so that the state tells
            // which way the player came in.
            SetTapActive(false);
            TapAt(Boosts().GetFrenzyBuyCoinsScreenPoint(), eFtueFingerDirection::REGULAR);
            // LockPopup has shut all the buy buttons, so Frenzy's has to be opened again by
            // itself.
            Boosts()._pBoostGemsInteractable(eBoost::FRENZY, true);
            break;
        case eState::BUTTON_CONTINUE:
            Funnel(eFtueFunnelEventID::FTUE_Level_8_Boost_Menu_Frenzy);
            Boosts().InteractableBtnStartGame(true);
            TapAt(Boosts().GetBtnStartScreenPoint(), eFtueFingerDirection::POINT_DR);
            break;
        case eState::END:
            Stop();
            FinishOverlay();
            DismissFinger();
            // Takes back the free mark set in START; after a replay start it was not set, and the
            // call changes nothing in the lesson.
            Boosts()._pBoostFree(eBoost::FRENZY, false);
            break;
    }
}

void FtueModLevel8BoostMenu::StepState(eState state) {
    switch (state) {
        // START queues two messages, so 2 keeps waiting and 1 goes on: the finger appears while
        // the second message is still in the queue.
        case eState::START: ExitTo(QueuedMessages() < 2, eState::BOOST_FINGER); break;
        // No message is queued on this path, so a short time takes the place of the queue test.
        case eState::START_FROM_REPLAY: ExitTo(_stateTimer > 1, eState::BOOST_FINGER_FROM_REPLAY); break;
        case eState::BOOST_FINGER:
        case eState::BOOST_FINGER_FROM_REPLAY:
            ExitTo(ControllerCollections::GetBoost(FRENZY) > 0, eState::BUTTON_CONTINUE);
            break;
        case eState::BUTTON_CONTINUE: ExitTo(Boosts()._pStartPressed(), eState::END); break;
        case eState::END: break;
    }
}
