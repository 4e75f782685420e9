/*
 * Drives level 1's lesson to a chosen waiting state, disturbs it, and lets the same automatic
 * player finish the round. Each row of CASES supplies the state and the input; the parameterised
 * test body supplies the steps that all rows share, so a new case needs only a new row. Separate
 * tests cover quitting, where the lesson does restart, and the lessons of levels 3 and 4, which
 * treat a pause differently from each other. The tests boot first, because the module lookups go
 * through the ControllerFtue instance.
 */
#include "progress/collections/ControllerCollections.h"
#include "progress/tutorial/FtueModLevel1.h"
#include "progress/tutorial/FtueModLevel3.h"
#include "progress/tutorial/FtueModLevel4.h"
#include "round/controller/ControllerRound.h"
#include "tests/game/TutorialTestSupport.h"

#include "framework/screens/ScreenPopupYesNo.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

// Inputs that the first lesson does not ask for, made while it waits: each leaves the lesson waiting where it
// was (or recovering as its script says) and the round goes on to its completion once the player follows
// the finger again.

namespace {

using namespace tutorial_testing;
using eState = FtueModLevel1::eState;

// Searches the controller's modules by dynamic type on each call and keeps no pointer between
// calls. It returns a reference, so a missing module throws and fails the test there and then.
FtueModLevel1& Lesson() {
    for (const auto& module : ControllerFtue::_pInstance()->_availableFtues) {
        if (auto* found = dynamic_cast<FtueModLevel1*>(module.Get())) return *found;
    }
    throw std::logic_error("no level-1 lesson");
}

// A null object gives Vector2::ZERO, so a button that is not found turns into a tap at that point,
// and the check after the tap has to notice that nothing happened.
engine::Vector2 ObjectPoint(const engine::GameObject* object) {
    return object != nullptr ? ScreenPointOfObject(*object) : engine::Vector2::ZERO;
}

// Belt entries may be empty or have no card data, so both are tested before value and suit are
// read. The result is null when the card is not on the belt; callers assert on it before they ask
// for its screen point.
const DisplayCard* BeltCard(GameDefines::eValue value, GameDefines::eSuit suit) {
    for (const auto& card : ScreenGame::_pInstance()->_pConveyorCards()) {
        if (card && card->_card && card->_card->_pValue() == value && card->_card->_pSuit() == suit) return card.Get();
    }
    return nullptr;
}

// The state in waitIn is used twice: the test follows the lesson up to it, and expects to find the
// lesson still in it after the input. An input that moves the lesson on to another state therefore
// does not fit this table.
struct OffScriptCase {
    const char* name;
    eState waitIn;  // the lesson's state when the input comes
    std::function<void(TutorialGameTests&)> input;
};

// The fixture serves TEST_P and TEST_F alike. A TEST_F on it has no parameter, so GetParam may be
// called only from the parameterised test.
class TutorialOffScriptTests : public TutorialGameTests, public ::testing::WithParamInterface<OffScriptCase> {
public:
    // Follows the lesson until it reaches `state`.
    void FollowUntil(eState state) {
        // The limit counts actions as well as frames: a pass either makes one move or steps one
        // frame. The finger's wish comes first, and PlayRound acts only when the lesson has
        // nothing to be followed.
        for (int step = 0; step < 20000 && Lesson()._pStateCurrent() != state; ++step) {
            if (FollowTutorial() || PlayRound()) continue;
            StepFrames(1);
        }
        // A failed assertion leaves only this helper, so callers look at HasFatalFailure before
        // they go on.
        ASSERT_EQ(Lesson()._pStateCurrent(), state);
    }
    void PressBackKey() {
        // The key is down for exactly one frame and then released, so the game sees a single
        // press.
        _game.GetInput().SetKey(engine::KeyCode::Escape, true);
        StepFrames(1);
        _game.GetInput().SetKey(engine::KeyCode::Escape, false);
        StepFrames(30);  // the question opens
    }
};

// The inputs take the base fixture, whose helpers they use. An ASSERT inside one leaves only the
// lambda; the test body checks for the failure afterwards.
const OffScriptCase CASES[] = {
    {"TapElsewhere", eState::STAGE_PAIR_FINGER_DRAG,
     [](TutorialGameTests& t) {
         t.Tap({540, 1800});
     }},
    {"WrongCardIntoTheSlot", eState::STAGE_PAIR_FINGER_DRAG,
     [](TutorialGameTests& t) {
         const DisplayCard* wrong = BeltCard(GameDefines::eValue::THREE, GameDefines::eSuit::DIAMONDS);
         ASSERT_NE(wrong, nullptr);
         // The count is compared with the one before the drag, so the check holds whatever the
         // slot contains when the lesson arrives here.
         const int before = TutorialGameTests::Slot(0)._pCardCount();
         t.Drag(TutorialGameTests::CardPoint(wrong), TutorialGameTests::SlotPoint(0));
         EXPECT_EQ(TutorialGameTests::Slot(0)._pCardCount(), before) << "the slot refuses a card the lesson keeps out";
     }},
    {"LessonCardDroppedOutsideTheSlot", eState::STAGE_PAIR_FINGER_DRAG,
     [](TutorialGameTests& t) {
         const DisplayCard* card = BeltCard(GameDefines::eValue::TWO, GameDefines::eSuit::DIAMONDS);
         ASSERT_NE(card, nullptr);
         t.Drag(TutorialGameTests::CardPoint(card), {540, 1800});
         // The card needs some frames to travel back before the belt is searched for it.
         t.StepFrames(30);
         EXPECT_NE(BeltCard(GameDefines::eValue::TWO, GameDefines::eSuit::DIAMONDS), nullptr) << "back on the belt";
     }},
    {"SecondCardBeforeTheFirstOfThePair", eState::STAGE_PAIR2_FINGER_DRAG_1,
     [](TutorialGameTests& t) {
         // 7H may not go in before 7C: only the card the finger shows is let in.
         const DisplayCard* card = BeltCard(GameDefines::eValue::SEVEN, GameDefines::eSuit::HEARTS);
         ASSERT_NE(card, nullptr);
         t.Drag(TutorialGameTests::CardPoint(card), TutorialGameTests::SlotPoint(0));
         EXPECT_EQ(TutorialGameTests::Slot(0)._pCardCount(), 0);
     }},
    {"TapOnAMerePair", eState::STAGE_TWOPAIRS_WAIT_HAND_PLAYED,
     [](TutorialGameTests& t) {
         // The belt changes with each drop, so the second three is looked up only after the first
         // has been placed.
         for (const auto suit : {GameDefines::eSuit::DIAMONDS, GameDefines::eSuit::SPADES}) {
             const DisplayCard* card = BeltCard(GameDefines::eValue::THREE, suit);
             ASSERT_NE(card, nullptr);
             t.Drag(TutorialGameTests::CardPoint(card), TutorialGameTests::SlotPoint(0));
         }
         // Makes sure the tap meets a real pair. Without this, an unclaimed slot could simply mean
         // that no hand had formed.
         ASSERT_EQ(TutorialGameTests::Slot(0)._pHandType(), GameDefines::eHandType::PAIR);
         t.Tap(TutorialGameTests::SlotPoint(0));
         EXPECT_EQ(TutorialGameTests::Slot(0)._pCardCount(), 2) << "claiming is off for a mere pair";
         t.StepFrames(2);
         // The refused tap must queue exactly one message, the "not yet" text, while the lesson's
         // state remains the same.
         EXPECT_EQ(TutorialGameTests::Overlay()->_pMessageList().size(), 1u);
         EXPECT_EQ(TutorialGameTests::Overlay()->_pMessageList().front(),
                   FtueScript::Localised("FTUE_L01_StageTwoPairs_NotYet"));
     }},
    {"BackKeyAnsweredNo", eState::STAGE_PAIR_FINGER_DRAG,
     [](TutorialGameTests& t) {
         // PressBackKey belongs to the derived fixture, while the input receives the base. The
         // cast holds because these rows are run only by TutorialOffScriptTests.
         static_cast<TutorialOffScriptTests&>(t).PressBackKey();
         ScreenPopupYesNo* question = ScreenPopupYesNo::_pInstance();
         ASSERT_TRUE(question->_pIsShowing()) << "the play screen under the overlay asks";
         t.Tap(ObjectPoint(question->GetGameObject().FindChildDeep("BtnNo")));
         t.StepFrames(30);
         EXPECT_FALSE(question->_pIsShowing());
     }},
    {"PauseAndResume", eState::STAGE_PAIR_COMPLETE,
     [](TutorialGameTests& t) {
         t.Tap(ObjectPoint(TutorialGameTests::Screen()->_topHud->FindChildDeep("Pause")));
         ASSERT_EQ(ControllerGameFlow::_pGameFlowState(), eGameFlowState::PAUSE);
         // The timer is compared for exact equality: a single frame's time added during the 180
         // paused frames would fail the check.
         const float timer = Lesson()._pStateTimer();
         t.StepFrames(180);
         EXPECT_EQ(Lesson()._pStateTimer(), timer) << "the lesson stands while the round is paused";
         EXPECT_EQ(Lesson()._pStateCurrent(), eState::STAGE_PAIR_COMPLETE);
         // The round has to be running again before the input returns, since PlayLevel stops at
         // once in any state but GAME_ROUND.
         t.ResumeFromPause();
     }},
};

TEST_P(TutorialOffScriptTests, TheLessonWaitsAndTheRoundIsPlayedToItsEnd) {
    const OffScriptCase& offScript = GetParam();
    BootWithTutorial();
    ControllerGameFlow::_pInstance()->SetGameFlowState(eGameFlowState::LEVEL_SELECT);
    ASSERT_EQ(ControllerRound::_pLevel(), 1);
    FollowUntil(offScript.waitIn);
    if (HasFatalFailure()) return;
    StepFrames(30);  // the finger shows what to do

    offScript.input(*this);
    if (HasFatalFailure()) return;
    // Checked before any further move is made, so a change of state can come only from the input
    // or the frames it stepped.
    EXPECT_EQ(Lesson()._pStateCurrent(), offScript.waitIn) << "the lesson still waits";
    EXPECT_TRUE(Lesson()._pActive());

    // PlayLevel returns both when the round ends and when its steps run out; the state checked
    // next tells the two apart.
    PlayLevel();
    EXPECT_EQ(ControllerGameFlow::_pGameFlowState(), eGameFlowState::PRE_LEVEL_COMPLETE)
        << "claims " << _claims << ", drops " << _drops;
}

// The row's name becomes part of the test's name, so it must be unique and consist of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(LevelOne, TutorialOffScriptTests, ::testing::ValuesIn(CASES),
                         [](const ::testing::TestParamInfo<OffScriptCase>& caseInfo) { return caseInfo.param.name; });

// Quitting through the back key's question ends the lesson and closes the overlay at once; with the map
// still locked the game goes straight into the frontier level again, whose lesson starts again from its start.
TEST_F(TutorialOffScriptTests, QuittingEndsTheLessonAndTheNextRoundStartsItAgain) {
    BootWithTutorial();
    ControllerGameFlow::_pInstance()->SetGameFlowState(eGameFlowState::LEVEL_SELECT);
    FollowUntil(eState::STAGE_PAIR_FINGER_DRAG);
    if (HasFatalFailure()) return;
    PressBackKey();
    ScreenPopupYesNo* question = ScreenPopupYesNo::_pInstance();
    ASSERT_TRUE(question->_pIsShowing());
    // Capturing starts only now, after the first start of the module, so the count of one below
    // stands for the restart alone.
    engine::LogCapture log;
    question->OnBtnYes();  // the question's layout places both its buttons on one spot, "no" on top
    EXPECT_FALSE(Overlay()->_pIsShowing()) << "closed at once";
    EXPECT_EQ(log.CountContaining("FtueModLevel1 - STARTING Module"), 1u) << "the round of level 1 again";
    EXPECT_EQ(Lesson()._pStateCurrent(), eState::WAIT_321);
    EXPECT_TRUE(Lesson()._pActive());
    PlayLevel();
    EXPECT_EQ(ControllerGameFlow::_pGameFlowState(), eGameFlowState::PRE_LEVEL_COMPLETE);
}

}  // namespace

namespace {

// The same search as Lesson(), for any module type; it too throws when the module is absent.
template <class Module>
Module& ModuleOf() {
    for (const auto& module : ControllerFtue::_pInstance()->_availableFtues) {
        if (auto* found = dynamic_cast<Module*>(module.Get())) return *found;
    }
    throw std::logic_error("no such module");
}

engine::Vector2 PausePoint() { return ObjectPoint(TutorialGameTests::Screen()->_topHud->FindChildDeep("Pause")); }

// Level 3's lesson runs on in PAUSE: opening the pause popup closes its message and ends it; the round then
// goes on to its end.
TEST_F(TutorialGameTests, LevelThreesMessageClosesWhenThePausePopupOpens) {
    BootWithTutorial();
    // The frontier is set before LEVEL_SELECT is entered, because that change starts the round and
    // with it the level's lesson.
    ControllerCollections::SetMapLevel(3);
    ControllerGameFlow::_pInstance()->SetGameFlowState(eGameFlowState::LEVEL_SELECT);
    auto& lesson = ModuleOf<FtueModLevel3>();
    StepUntil([] { return MessageHeld(); }, 10);
    ASSERT_EQ(lesson._pStateCurrent(), FtueModLevel3::eState::STAGE1_START);
    Tap(PausePoint());
    ASSERT_EQ(ControllerGameFlow::_pGameFlowState(), eGameFlowState::PAUSE);
    // The lesson must reach END during these frames, with the round still paused, so the check
    // comes before the resume.
    StepFrames(60);
    EXPECT_EQ(lesson._pStateCurrent(), FtueModLevel3::eState::END);
    ResumeFromPause();
    if (HasFatalFailure()) return;
    PlayLevel();
    EXPECT_EQ(ControllerGameFlow::_pGameFlowState(), eGameFlowState::PRE_LEVEL_COMPLETE);
}

// Level 4's lesson keeps the first slot shut until the round is handed back, and its one-second wait after the
// claim stands while the round is paused.
TEST_F(TutorialGameTests, LevelFourKeepsTheFirstSlotShutAndWaitsOutAPause) {
    BootWithTutorial();
    ControllerCollections::SetMapLevel(4);
    ControllerGameFlow::_pInstance()->SetGameFlowState(eGameFlowState::LEVEL_SELECT);
    auto& lesson = ModuleOf<FtueModLevel4>();
    using eLesson = FtueModLevel4::eState;
    // Only the finger is followed here. PlayRound is left out, so no move of its own can carry the
    // round past the state being waited for.
    for (int step = 0; step < 5000 && lesson._pStateCurrent() != eLesson::STAGE_FLUSH_FINGER_DRAG; ++step) {
        if (!FollowTutorial()) StepFrames(1);
    }
    ASSERT_EQ(lesson._pStateCurrent(), eLesson::STAGE_FLUSH_FINGER_DRAG);
    // The leading :: starts the lookup outside the fixture class, so a member of the same name
    // would not be picked.
    const DisplayCard* lessonCard = ::BeltCard(GameDefines::eValue::SIX, GameDefines::eSuit::HEARTS);
    ASSERT_NE(lessonCard, nullptr);
    Drag(CardPoint(lessonCard), SlotPoint(0));
    EXPECT_EQ(Slot(0)._pCardCount(), 0) << "the first slot takes nothing during the lesson";
    // The refused card must not count as the lesson's drag either; the loop below then makes the
    // drag the finger really shows.
    EXPECT_EQ(lesson._pStateCurrent(), eLesson::STAGE_FLUSH_FINGER_DRAG);

    for (int step = 0; step < 5000 && lesson._pStateCurrent() != eLesson::STAGE_FLUSH_COMPLETE; ++step) {
        if (!FollowTutorial()) StepFrames(1);
    }
    ASSERT_EQ(lesson._pStateCurrent(), eLesson::STAGE_FLUSH_COMPLETE);
    Tap(PausePoint());
    ASSERT_EQ(ControllerGameFlow::_pGameFlowState(), eGameFlowState::PAUSE);
    // Far longer than the one-second wait: if its timer ran on in PAUSE, the lesson would have
    // left STAGE_FLUSH_COMPLETE by the check below.
    StepFrames(180);
    EXPECT_EQ(lesson._pStateCurrent(), eLesson::STAGE_FLUSH_COMPLETE) << "the wait stands in PAUSE";
    ResumeFromPause();
    if (HasFatalFailure()) return;
    PlayLevel();
    EXPECT_EQ(ControllerGameFlow::_pGameFlowState(), eGameFlowState::PRE_LEVEL_COMPLETE);
}

}  // namespace
