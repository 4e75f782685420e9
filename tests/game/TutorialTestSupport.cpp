/*
 * An automatic player for the tutorial tests. FollowTutorial does what the overlay asks and
 * PlayRound plays ordinary poker moves; each makes at most one move per call and returns whether
 * it made one. On false the caller must step a frame, or nothing on screen would change. PlayLevel
 * joins the two in that order until the round ends. The counters _claims and _drops add up across
 * calls and appear in failure messages.
 */
#include "tests/game/TutorialTestSupport.h"

#include "frontend/levelflow/ScreenPopupPause.h"
#include "round/controller/ControllerRound.h"
#include "round/flow/GameFlowScreens.h"

#include "framework/screens/ScreenFacade.h"
#include "framework/startup/Facades.h"

#include "engine/core/RectTransform.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"

namespace tutorial_testing {

namespace {

constexpr int ALL_SLOTS = static_cast<int>(GameDefines::eHandHolderMask::ALL);

// Bit n of the mask stands for slot n. With a mask of 6, slot 0 is refused (6 & 1 is 0) and slots
// 1 and 2 are allowed.
bool SlotTakes(const DisplayCard& card, int slot) {
    return card._draggable && (card._handHolderMask & (1 << slot)) != 0;
}

}  // namespace

void TutorialGameTests::BootWithTutorial() {
    BootToMainMenu();
    if (testing::Test::HasFatalFailure()) return;
    ASSERT_NE(Overlay(), nullptr);
    ASSERT_NE(ControllerFtue::_pInstance(), nullptr);
}

// Must be called with the pause popup showing. It resumes through the real button and returns only
// when the round runs again or the wait has failed.
void TutorialGameTests::ResumeFromPause() {
    ScreenPopupPause* pause = ScreenPopupPause::_pInstance();
    ASSERT_TRUE(pause != nullptr && pause->_pIsShowing()) << "the pause popup shows";
    const engine::GameObject* resume = pause->GetGameObject().FindChildDeep("BtnResume");
    ASSERT_NE(resume, nullptr);
    Tap(ScreenPointOfObject(*resume));
    StepUntil([] { return ControllerGameFlow::_pGameFlowState() == eGameFlowState::GAME_ROUND; }, 3);
    ASSERT_EQ(ControllerGameFlow::_pGameFlowState(), eGameFlowState::GAME_ROUND) << "resumed by its button";
}

// Finger positions are local to the overlay's screen rectangle, while Tap and Drag take screen
// points, so the point goes through world space and then the UI camera.
engine::Vector2 TutorialGameTests::OverlayToScreen(const engine::Vector3& local) {
    const engine::Vector3 world = Overlay()->_rectScreen->TransformPoint(local);
    return engine::RectTransformUtility::WorldToScreenPoint(Overlay()->_pUiCamera(), world);
}

engine::Vector2 TutorialGameTests::PanelPoint() {
    return engine::RectTransformUtility::WorldToScreenPoint(Overlay()->_pUiCamera(),
                                                            Overlay()->_rectTextPanel->GetPosition());
}

bool TutorialGameTests::FollowTutorial() {
    if (!Overlay()->_pIsShowing()) return false;
    // A held message is tapped away before the finger is looked at.
    if (MessageHeld()) {
        Tap(PanelPoint());
        return true;
    }
    // The finger is still fading, so nothing is done yet and the caller lets time pass.
    if (Overlay()->_pFingerAlpha() < 1.0f) return false;
    switch (Finger()) {
        // The demonstration passes through several phases; the player may drag during any of them,
        // as source and target are the same.
        case eFtueFingerState::DRAG_FINGERDOWN:
        case eFtueFingerState::DRAG_MOVE:
        case eFtueFingerState::DRAG_FINGERUP: {
            // The sum over slots 0 to 2 works whichever of them the finger points at: with 2, 0
            // and 0 cards before, the total must be 3 after the drag.
            const int before = Slot(0)._pCardCount() + Slot(1)._pCardCount() + Slot(2)._pCardCount();
            Drag(OverlayToScreen(Overlay()->_pFingerSrcPos()), OverlayToScreen(Overlay()->_pFingerDstPos()));
            const int after = Slot(0)._pCardCount() + Slot(1)._pCardCount() + Slot(2)._pCardCount();
            EXPECT_EQ(after, before + 1) << "the card the finger drags lands where it points";
            ++_drops;
            return true;
        }
        case eFtueFingerState::TAP_TAP:
            Tap(OverlayToScreen(Overlay()->_pFingerSrcPos()));
            ++_claims;
            return true;
        default: return false;
    }
}

// Tries moves in a fixed order: claim a hand, place a card the lesson singles out, match a value
// already held, and last, rescue the oldest card from the belt's end.
bool TutorialGameTests::PlayRound() {
    const int slots = Screen()->GetNumHandHolders();
    for (int s = 0; s < slots; ++s) {
        HandHolder& slot = Slot(s);
        // Relies on eHandType rising with the hand's rank. A pair is claimed as soon as claiming
        // is enabled, without waiting for something better.
        if (slot.GetGameObject().IsActiveInHierarchy() && slot._pClaimHandEnabled() &&
            slot._pHandType() >= eHandType::PAIR) {
            Tap(SlotPoint(s));
            ++_claims;
            return true;
        }
    }
    const auto& belt = Screen()->_pConveyorCards();
    // The cards a lesson singles out (only some slots take them) go where they may.
    for (const auto& entry : belt) {
        const DisplayCard* card = entry.Get();
        // A mask of ALL means the card is not singled out, and a mask of 0 means no slot takes it;
        // both are left to the later passes.
        if (card == nullptr || !card->_card || !card->_draggable || card->_handHolderMask == ALL_SLOTS ||
            card->_handHolderMask == 0)
            continue;
        for (int s = 0; s < slots; ++s) {
            if (!SlotTakes(*card, s) || !Slot(s)._pDroppableEnabled() || Slot(s)._pCardCount() >= 5) continue;
            Drag(CardPoint(card), SlotPoint(s));
            ++_drops;
            return true;
        }
    }
    for (const auto& entry : belt) {
        const DisplayCard* card = entry.Get();
        if (card == nullptr || !card->_card) continue;
        for (int s = 0; s < slots; ++s) {
            HandHolder& slot = Slot(s);
            if (!slot.GetGameObject().IsActiveInHierarchy() || !slot._pDroppableEnabled() || !SlotTakes(*card, s) ||
                slot._pCardCount() >= 5)
                continue;
            // An empty slot has no value to match and is passed over here, so this pass only adds
            // to hands already begun.
            bool pairs = false;
            for (const auto& held : *slot._pHandCards())
                pairs = pairs || held->card->_pValue() == card->_card->_pValue();
            if (!pairs) continue;
            Drag(CardPoint(card), SlotPoint(s));
            ++_drops;
            return true;
        }
    }
    // The back of the belt holds the oldest card. It is placed without a match only once its
    // target lies beyond -450, which leaves time for a better use.
    if (!belt.empty() && belt.back()->_desiredPosition.x < -450) {
        const DisplayCard* oldest = belt.back().Get();
        for (int s = 0; s < slots; ++s) {
            HandHolder& slot = Slot(s);
            if (!slot.GetGameObject().IsActiveInHierarchy() || !slot._pDroppableEnabled() || !SlotTakes(*oldest, s) ||
                slot._pCardCount() >= 4)
                continue;
            Drag(CardPoint(oldest), SlotPoint(s));
            ++_drops;
            return true;
        }
    }
    return false;
}

// maxSteps limits moves and frames together. The method asserts nothing itself, so callers check
// the state it ends in.
void TutorialGameTests::PlayLevel(int maxSteps) {
    for (int step = 0; step < maxSteps && ControllerGameFlow::_pGameFlowState() == eGameFlowState::GAME_ROUND; ++step) {
        if (FollowTutorial() || PlayRound()) continue;
        _game.Step(FRAME);
    }
}

// The level is only checked, not chosen: the caller must have set the frontier so that
// LEVEL_SELECT leads straight into that level's round.
void TutorialGameTests::PlayLevelFromMainMenu(int level) {
    ControllerGameFlow::_pInstance()->SetGameFlowState(eGameFlowState::LEVEL_SELECT);
    ASSERT_EQ(ControllerGameFlow::_pGameFlowState(), eGameFlowState::GAME_ROUND);
    ASSERT_EQ(ControllerRound::_pLevel(), level);
    PlayLevel();
    EXPECT_EQ(ControllerGameFlow::_pGameFlowState(), eGameFlowState::PRE_LEVEL_COMPLETE)
        << "level " << level << ": claims " << _claims << ", drops " << _drops;
    StepUntil([] { return ControllerGameFlow::_pGameFlowState() != eGameFlowState::PRE_LEVEL_COMPLETE; }, 10);
    EXPECT_EQ(ControllerGameFlow::_pGameFlowState(), eGameFlowState::LEVEL_COMPLETE);
}

}  // namespace tutorial_testing
