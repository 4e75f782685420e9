/*
 * Tests the overlay at two levels. The first tests open it with no module running and call its
 * message and finger methods directly, so everything it shows comes from the test. The later ones
 * let trigger points or a round start modules, which open the overlay themselves, and check how it
 * holds back other screens and lets them go. Much of the behaviour depends on time, so the number
 * of frames stepped between two checks is part of what is tested.
 */
#include "frontend/levelflow/ScreenPopupLevelEnd.h"
#include "progress/tutorial/ControllerFtue.h"
#include "progress/tutorial/FtueModLevel1.h"
#include "progress/tutorial/FtueModLevel8LevelComplete.h"
#include "progress/tutorial/ScreenPopupFtue.h"
#include "round/controller/ControllerRound.h"
#include "round/flow/GameFlowScreens.h"
#include "round/services/TutorialTriggers.h"
#include "tests/game/TutorialTestSupport.h"

#include "engine/core/Log.h"
#include "engine/ui/widgets/Text.h"

#include <gtest/gtest.h>

#include <stdexcept>

// The tutorial overlay and controller on the shipped game: the message queue and its panel, the finger's
// demonstrations, the trigger points, the stop and the reminder.

namespace {

using namespace tutorial_testing;
using GameDefines::eFtueFingerDirection;

// ShowOverlay is for tests that need the overlay without a lesson. It can fail fatally, so each
// caller checks HasFatalFailure before using the overlay.
class TutorialOverlayTests : public TutorialGameTests {
public:
    void ShowOverlay() {
        BootWithTutorial();
        if (HasFatalFailure()) return;
        GameFlowScreens::ShowPopupOverlay(Overlay(), ScreenPopupFtue::TYPE_NAME);
        StepFrames(2);
        ASSERT_TRUE(Overlay()->_pIsShowing());
    }
};

TEST_F(TutorialOverlayTests, AMessageIsQueuedOnceAndLeavesWhenItsPanelHasClosed) {
    ShowOverlay();
    if (HasFatalFailure()) return;
    Overlay()->AddMessage("Hello", {0, 1000, 0});
    // Differs from the first message only in its position. The text alone decides what counts as a
    // duplicate, so the queue ends with two entries: "Hello" and "World".
    Overlay()->AddMessage("Hello", {0, 1200, 0});
    Overlay()->AddMessage("World", {0, 1400, 0});
    EXPECT_EQ(Overlay()->_pMessageList().size(), 2u) << "a text already queued is dropped";
    StepFrames(1);
    EXPECT_EQ(Overlay()->_pMessageStage(), eFtueTextState::OPEN_PANEL);
    EXPECT_EQ(Overlay()->_txtMessage->GetText(), "Hello");
    // The message on show stays at the front of the queue, so its text still blocks a second copy.
    Overlay()->AddMessage("Hello", {0, 1000, 0});
    EXPECT_EQ(Overlay()->_pMessageList().size(), 2u) << "also while it shows";

    Tap(PanelPoint());  // while the panel still opens: it closes
    EXPECT_EQ(Overlay()->_pMessageStage(), eFtueTextState::CLOSE_PANEL);
    StepUntil([] { return Overlay()->_pMessageList().size() == 1; }, 2);
    ASSERT_EQ(Overlay()->_pMessageList().size(), 1u) << "removed when its close clip has ended";
    StepUntil([] { return MessageHeld(); }, 2);
    EXPECT_EQ(Overlay()->_txtMessage->GetText(), "World");
    Overlay()->AddMessage("Hello", {0, 1000, 0});
    // "World" is on show and still counted, and the new "Hello" waits behind it, which makes two.
    EXPECT_EQ(Overlay()->_pMessageList().size(), 2u) << "queued anew once it has closed";
}

TEST_F(TutorialOverlayTests, MessageColoursAreMadeLighterOutsideArabic) {
    ShowOverlay();
    if (HasFatalFailure()) return;
    // The price and the two bytes of the UTF-8 pound sign must come through unchanged; only the
    // colour code is replaced.
    EXPECT_EQ(Overlay()->ParseText("<color=#2058B3>pair</color> $5 \xC2\xA3"),
              "<color=#80C0FF>pair</color> $5 \xC2\xA3");
    // Codes are matched outside a colour tag and in lower case too. Different inputs may share a
    // result: #d04050 and #ff8c00 both become #F090B0.
    EXPECT_EQ(Overlay()->ParseText("#d04050 #FC0FC0 #ff8c00"), "#F090B0 #FF7FC0 #F090B0");
}

TEST_F(TutorialOverlayTests, APointVisitsItsSpotsInTurnAndATapFadesOutWhenDismissed) {
    ShowOverlay();
    if (HasFatalFailure()) return;
    // Three spots at 1.5 seconds each make a round of 4.5 seconds. The checks below fall at about
    // 1.6 seconds, on the second spot, and at about 4.6 seconds, when the first has come round
    // again.
    Overlay()->InitFingerPoint({{100, 100}, {500, 500}, {900, 900}}, eFtueFingerDirection::POINT_L, 1.5f, true, true);
    StepUntil([] { return Finger() == eFtueFingerState::POINT_POINT; }, 1);
    ASSERT_EQ(Finger(), eFtueFingerState::POINT_POINT) << "faded in within half a second";
    EXPECT_EQ(Overlay()->_pFingerPointIndex(), 0);
    StepFrames(static_cast<int>(1.6 / FRAME));
    EXPECT_EQ(Overlay()->_pFingerPointIndex(), 1);
    StepFrames(static_cast<int>(3.0 / FRAME));
    EXPECT_EQ(Overlay()->_pFingerPointIndex(), 0) << "after the last spot, the first";

    Overlay()->InitFingerTap({540, 960}, eFtueFingerDirection::REGULAR, false);
    StepUntil([] { return Finger() == eFtueFingerState::TAP_TAP; }, 1);
    // Asks the overlay to close while the tap finger is still up. The 60 frames show that the
    // request alone does not close it.
    Overlay()->Finish();
    StepFrames(60);
    EXPECT_TRUE(Overlay()->_pIsShowing()) << "a tap that is not dismissed keeps the overlay";
    // The state changes within the call, but the fade takes time. Finish is not called again; the
    // overlay is gone after the fade.
    Overlay()->DismissFinger();
    EXPECT_EQ(Finger(), eFtueFingerState::TAP_DISAPPEAR);
    StepFrames(static_cast<int>(0.6 / FRAME));
    EXPECT_EQ(Finger(), eFtueFingerState::IDLE);
    EXPECT_FALSE(Overlay()->_pIsShowing()) << "gone once the finger has faded";
}

// A trigger point that comes while the overlay shows starts nothing; EndCurrent without a running module
// leaves it alone, with one it lets the overlay go.
TEST_F(TutorialOverlayTests, TriggersWaitForTheOverlayAndEndCurrentStopsOnlyRunningModules) {
    ShowOverlay();
    if (HasFatalFailure()) return;
    // The capture spans both trigger calls, so the later count of one also shows that the first
    // call left no start pending.
    engine::LogCapture log;
    TutorialTriggers::CheckActivate(8, GameDefines::eFtueStage::LEVEL_COMPLETE);
    EXPECT_EQ(log.CountContaining("STARTING Module"), 0u);
    TutorialTriggers::EndCurrent(true);
    EXPECT_TRUE(Overlay()->_pIsShowing());
    // Closes the overlay by hand, since it would hold back the next trigger just as it did the
    // first.
    Overlay()->EndFlow();
    StepFrames(2);

    // The same trigger as before; only the overlay's absence is different, and now the module
    // starts.
    TutorialTriggers::CheckActivate(8, GameDefines::eFtueStage::LEVEL_COMPLETE);
    EXPECT_EQ(log.CountContaining("FtueModLevel8LevelComplete - STARTING Module"), 1u);
    StepFrames(90);  // past the second's wait: the overlay shows its message
    ASSERT_TRUE(Overlay()->_pIsShowing());
    TutorialTriggers::EndCurrent(false);
    // The overlay is marked as exiting at once but goes on showing until the finger has faded,
    // hence the frames before the last check.
    EXPECT_TRUE(Overlay()->_pExiting());
    StepFrames(60);
    EXPECT_FALSE(Overlay()->_pIsShowing()) << "closed once the finger faded";
}

// Level 8's level-end popup: its continue button waits while the finger points at the round's collections.
TEST_F(TutorialOverlayTests, TheLevelEightEndPopupWaitsForItsMessage) {
    BootWithTutorial();
    if (HasFatalFailure()) return;
    auto* levelEnd = GameFlowScreens::Find<ScreenPopupLevelEnd>(TutorialScreens::LEVEL_END);
    ASSERT_NE(levelEnd, nullptr);
    GameFlowScreens::ShowPopupOverlay(levelEnd, TutorialScreens::LEVEL_END);
    TutorialTriggers::CheckActivate(8, GameDefines::eFtueStage::LEVEL_COMPLETE);
    // The button is locked by the trigger itself, before the message has appeared.
    EXPECT_FALSE(levelEnd->_pContinueInteractable());
    StepUntil([] { return MessageHeld(); }, 3);
    ASSERT_TRUE(MessageHeld());
    // Time alone must not release the button: it is still locked after these frames and opens only
    // after the tap on the panel.
    StepFrames(30);
    EXPECT_FALSE(levelEnd->_pContinueInteractable());
    EXPECT_EQ(Finger(), eFtueFingerState::POINT_POINT);
    // The finger's spot is in the overlay's local space and the popup reports a screen point, so
    // the former is converted before they are compared.
    EXPECT_EQ(OverlayToScreen(Overlay()->_pFingerPointSrcPos().front()), levelEnd->GetCollectionsScreenPoint());
    Tap(PanelPoint());
    StepFrames(30);
    EXPECT_TRUE(levelEnd->_pContinueInteractable());
}

// With the player idle in a waiting state the reminder comes back after the prompt time, once.
TEST_F(TutorialOverlayTests, TheReminderComesBackAfterTheQuietTime) {
    BootWithTutorial();
    if (HasFatalFailure()) return;
    ControllerGameFlow::_pInstance()->SetGameFlowState(eGameFlowState::LEVEL_SELECT);
    FtueModLevel1* lesson = nullptr;
    for (const auto& module : ControllerFtue::_pInstance()->_availableFtues) {
        if (auto* found = dynamic_cast<FtueModLevel1*>(module.Get())) lesson = found;
    }
    ASSERT_NE(lesson, nullptr);
    // Follows the finger alone, so that no free move of PlayRound completes the hand in the
    // lesson's place.
    for (int step = 0; step < 5000 && lesson->_pStateCurrent() != FtueModLevel1::eState::STAGE_PAIR_HAND_MADE; ++step) {
        if (!FollowTutorial()) StepFrames(1);
    }
    ASSERT_EQ(lesson->_pStateCurrent(), FtueModLevel1::eState::STAGE_PAIR_HAND_MADE);
    StepUntil([] { return MessageHeld(); }, 2);
    Tap(PanelPoint());
    // The quiet time is measured from an empty queue, so the dismissed message must be gone before
    // the frames are counted.
    StepUntil([] { return Overlay()->_pMessageList().empty(); }, 2);
    ASSERT_TRUE(Overlay()->_pMessageList().empty());
    // No input is made from here on. Nothing may appear after 3.5 seconds and one message must be
    // there after 4.5, which places the prompt time between the two.
    StepFrames(static_cast<int>(3.5 / FRAME));
    EXPECT_TRUE(Overlay()->_pMessageList().empty()) << "not before the prompt time";
    StepFrames(static_cast<int>(1.0 / FRAME));
    ASSERT_EQ(Overlay()->_pMessageList().size(), 1u);
    EXPECT_EQ(Overlay()->_pMessageList().front(), FtueScript::Localised("FTUE_L01_StagePair_HandMade"));
}

}  // namespace
