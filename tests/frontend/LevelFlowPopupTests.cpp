/*
 * Opens the level-flow popups over the booted main menu, presses their buttons or the back key,
 * and checks the flow state, the popup's visibility and the saved progress that result. Levels,
 * scores and endings reach the popups through static setters, so a test writes them first and then
 * shows the popup or sets the flow state that brings it up. Clips take game time, which is why
 * fractions of a second are stepped between a press and its checks. Table tests run all their rows
 * in one game, and each row starts by going back to the main menu. Recording components take the
 * place of the tutorial finger and the example cards.
 */
#include "frontend/levelflow/ScreenPopupBoostInfo.h"
#include "frontend/levelflow/ScreenPopupBoosts.h"
#include "frontend/levelflow/ScreenPopupHandInfo.h"
#include "frontend/levelflow/ScreenPopupLevelEnd.h"
#include "frontend/levelflow/ScreenPopupLevelInfo.h"
#include "frontend/levelflow/ScreenPopupNewFeature.h"
#include "frontend/levelflow/ScreenPopupPause.h"
#include "frontend/map/ScreenMap.h"
#include "tests/frontend/FrontEndTestSupport.h"

#include "frontend/common/ScreenText.h"

#include "progress/collections/ControllerCollections.h"
#include "progress/permissions/ControllerPermissions.h"
#include "round/controller/ControllerRound.h"
#include "round/data/GameData.h"

#include "framework/screens/ScreenPopupYesNo.h"

#include "engine/core/Log.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The level-flow popups on their shipped data, driven by taps on their buttons and the back key: what each
// button leads to, and the payments and purchases they make.

namespace {

using namespace frontend_testing;
using GameDefines::eFeature;
using eLevelEndType = ScreenPopupLevelEnd::eLevelEndType;

class LevelFlowPopupTests : public FrontEndTest {
protected:
    // The tests below count on nobody being logged in after this boot: the board tab stays shut
    // and the level end hides its board button.
    void SetUp() override { BootToMainMenu(); }

    // The popup type cannot be deduced from the path, so callers name it. The path starts below
    // the popup's own object, and the instance must exist, so the game has to be booted.
    template <class Popup>
    static engine::GameObject* Part(std::string_view path) {
        return Child(Popup::_pInstance()->GetGameObject(), path);
    }
    // A missing widget gives "?", which keeps it apart from a text that is bound but empty.
    static std::string TextOf(const engine::Ref<engine::Text>& text) { return text ? text->GetText() : "?"; }
    // The popup of the level, as the map opens it.
    void OpenLevelInfo(int level, bool closeButton) {
        // The map level is held at 1 or more while the round keeps the level as given: level 0
        // would give map level 1 and round level 0.
        ControllerCollections::SetMapLevel(std::max(level, 1));
        ControllerRound::_pLevel(level);
        ControllerRound::_pObjectives(GameData::GetLevelObjectives(level));
        ScreenPopupLevelInfo::_pInstance()->_pButtonCloseVisible(closeButton);
        Facade()->ShowPopupOverlay(ScreenPopupLevelInfo::_pInstance());
        // Leaves time for the in clip before the test presses anything.
        StepSeconds(0.5);
    }
    // The level-end popup of a round of `level` as the play screen and the game flow show it.
    void EndRound(int level, eLevelEndType ending, uint64_t score) {
        ControllerRound::_pLevel(level);
        // The ending and the score are static on the popup class and must be set before SetState,
        // since the state change is what brings the popup up.
        ScreenPopupLevelEnd::_pLevelEndType(ending);
        ScreenPopupLevelEnd::_pScore(score);
        // Only COMPLETE leads to LEVEL_COMPLETE; any other ending goes through GAME_OVER.
        SetState(ending == eLevelEndType::COMPLETE ? eGameFlowState::LEVEL_COMPLETE : eGameFlowState::GAME_OVER);
        StepSeconds(0.5);
    }
    static bool Showing(const BraskEngine::ScreenBase* popup) { return popup != nullptr && popup->_pIsShowing(); }
};

// ---- Level info -------------------------------------------------------------------------------------

TEST_F(LevelFlowPopupTests, TheLevelInfoButtonsCloseStartOrLeave) {
    struct Case {
        const char* press;  // a button of the popup, or "back" for the device key
        bool closeButton;
        bool stillShowing;
        eGameFlowState state;
    };
    // The rows with closeButton false show that hiding the button does not trap the player:
    // starting still works, and the back key still leaves to the main menu.
    const Case cases[] = {
        {"Panel/BtnClose", true, false, eGameFlowState::MAIN_MENU},
        {"back", true, false, eGameFlowState::MAIN_MENU},
        {"Panel/BtnStart", true, false, eGameFlowState::GAME_ROUND},
        {"Panel/BtnStart", false, false, eGameFlowState::GAME_ROUND},
        {"back", false, false, eGameFlowState::MAIN_MENU},
        {"Panel/TabLeaderboard", true, true, eGameFlowState::MAIN_MENU},  // not logged in: the board stays shut
    };
    for (const Case& c : cases) {
        // An earlier row may have ended in GAME_ROUND, so each row returns to the main menu before
        // it opens the popup again.
        SetState(eGameFlowState::MAIN_MENU);
        StepFrames(2);
        OpenLevelInfo(12, c.closeButton);
        ASSERT_TRUE(Showing(ScreenPopupLevelInfo::_pInstance()));
        EXPECT_EQ(Part<ScreenPopupLevelInfo>("Panel/BtnClose")->IsActiveSelf(), c.closeButton);
        // Wrapped in a string because comparing two char pointers would compare addresses, not
        // text.
        if (std::string(c.press) == "back") {
            PressBack();
        } else {
            Tap(Part<ScreenPopupLevelInfo>(c.press));
        }
        StepSeconds(0.6);
        EXPECT_EQ(Showing(ScreenPopupLevelInfo::_pInstance()), c.stillShowing) << c.press << " " << c.closeButton;
        EXPECT_EQ(State(), c.state) << c.press << " " << c.closeButton;
        // Starting from this popup must set up an ordinary level round, with objectives on and no
        // event, and not just change the state.
        if (c.state == eGameFlowState::GAME_ROUND) {
            EXPECT_EQ(ControllerRound::_pLevel(), 12);
            EXPECT_TRUE(ControllerRound::_pUseObjectives());
            EXPECT_FALSE(ControllerRound::_pIsEvent());
        }
        // The refused tab must leave the info side up. The popup is then ended here, as no button
        // has closed it.
        if (c.stillShowing) {
            EXPECT_TRUE(Part<ScreenPopupLevelInfo>("Panel/Info")->IsActiveSelf());
            EXPECT_FALSE(Part<ScreenPopupLevelInfo>("Panel/Leaderboard")->IsActiveSelf());
            ScreenPopupLevelInfo::_pInstance()->EndFlow();
        }
    }
}

TEST_F(LevelFlowPopupTests, TheLevelInfoShowsTheLevelItIsOpenedFor) {
    // Takes the boards away so that the lock shows and the board button is off, whatever the
    // booted profile has unlocked.
    ControllerPermissions::SetPermission(eFeature::LEADERBOARDS, false);
    OpenLevelInfo(5, false);
    ScreenPopupLevelInfo& info = *ScreenPopupLevelInfo::_pInstance();
    // Level 5 is a tutorial level: its intro text takes the place of the player's best, and its
    // title comes from a text with the number filled in.
    EXPECT_TRUE(info._objTutorial->IsActiveSelf());
    EXPECT_FALSE(info._objYourBest->IsActiveSelf());
    EXPECT_EQ(TextOf(info._txtTutorialInfo), ScreenText::Localise("INTRO_L05"));
    EXPECT_EQ(TextOf(info._txtLevel), ScreenText::ReplaceA(ScreenText::Localise("ACADEMY_03"), "5"));
    EXPECT_TRUE(info._objImgLeaderboardLock->IsActiveSelf());
    EXPECT_FALSE(info._btnLeaderBoard->GetInteractable());
    // The same popup instance is used again for level 12, so it is closed first. The second half
    // then also shows that the tutorial parts are switched back off.
    info.EndFlow();
    StepFrames(2);

    // A saved best of 1234 gives the popup something to show and checks the thousands separator,
    // "1,234".
    ControllerCollections::SetHighScore(12, 1234, true);
    OpenLevelInfo(12, true);
    EXPECT_EQ(TextOf(info._txtLevel), ScreenText::Localise("LEVELINFO_LEVEL") + " 12");
    EXPECT_TRUE(info._objYourBest->IsActiveSelf());
    EXPECT_FALSE(info._objTutorial->IsActiveSelf());
    EXPECT_EQ(TextOf(info._txtBestScore), "1,234");
    EXPECT_TRUE(info._levelObjectiveSlots[0]->GetGameObject().IsActiveSelf());
}

// ---- Level end --------------------------------------------------------------------------------------

TEST_F(LevelFlowPopupTests, TheLevelEndButtonsContinueRestartOrShowTheBoard) {
    struct Case {
        eLevelEndType ending;
        const char* press;
        bool restartShown;
        eGameFlowState state;
    };
    // Continuing leads to the level selection after a win and after a loss alike; only a failed
    // level offers a restart, which goes straight back into the round.
    const Case cases[] = {
        {eLevelEndType::COMPLETE, "Panel/BtnContinue", false, eGameFlowState::LEVEL_SELECT},
        {eLevelEndType::COMPLETE, "back", false, eGameFlowState::LEVEL_SELECT},
        {eLevelEndType::FAILED, "Panel/BtnContinue", true, eGameFlowState::LEVEL_SELECT},
        {eLevelEndType::FAILED, "Panel/BtnRestart", true, eGameFlowState::GAME_ROUND},
    };
    // With the map open, continuing stays in the level selection (the map needs the hub's tab bar to show).
    ControllerPermissions::SetPermission(eFeature::SCREEN_MAP, true);
    for (const Case& c : cases) {
        SetState(eGameFlowState::MAIN_MENU);
        StepFrames(2);
        // With the map at 20, level 12 is a replay and not the player's furthest level.
        ControllerCollections::SetMapLevel(20);
        EndRound(12, c.ending, 4000);
        ScreenPopupLevelEnd& popup = *ScreenPopupLevelEnd::_pInstance();
        ASSERT_TRUE(popup._pIsShowing());
        EXPECT_EQ(popup._objButtonRestart->IsActiveSelf(), c.restartShown);
        EXPECT_TRUE(popup._objButtonContinue->IsActiveSelf());
        EXPECT_FALSE(popup._objButtonLeaderboard->IsActiveSelf()) << "nobody is logged in";
        EXPECT_EQ(popup._objPassed->IsActiveSelf(), c.ending == eLevelEndType::COMPLETE);
        EXPECT_EQ(popup._objFailed->IsActiveSelf(), c.ending == eLevelEndType::FAILED);
        EXPECT_EQ(TextOf(popup._txtScore), "4,000");
        if (std::string(c.press) == "back") {
            // The back key has to continue even while the continue button does not take presses,
            // so the button is switched off first.
            popup._pContinueInteractable(false);
            PressBack();
        } else {
            Tap(Part<ScreenPopupLevelEnd>(c.press));
        }
        StepSeconds(0.5);
        EXPECT_FALSE(popup._pIsShowing()) << c.press;
        EXPECT_EQ(State(), c.state) << c.press;
    }
}

TEST_F(LevelFlowPopupTests, TheLevelEndPaysACompletedFrontierLevelOnce) {
    ControllerPermissions::SetPermission(eFeature::ENDLEVEL_COLLECTIONS, true);
    ControllerCollections::SetMapLevel(12);
    // The saved best of 9000 is above the 8000 of this round, so the check below shows that a
    // weaker result does not lower it.
    ControllerCollections::SetHighScore(12, 9000, true);
    // The payment is measured against the balance at this point, so the test does not depend on
    // what a new profile starts with.
    const uint64_t coins = ControllerCollections::_pCoins();
    // The round's earnings must be in place before EndRound, because the popup pays them out as it
    // appears.
    ControllerRound::_pCoins(150);
    ControllerRound::_pGems(2);
    EndRound(12, eLevelEndType::COMPLETE, 8000);
    // Level 12 was the furthest level, so completing it moves the map from 12 to 13.
    EXPECT_EQ(ControllerCollections::_pMapLevel(), 13);
    EXPECT_EQ(ControllerCollections::GetHighScore(12), 9000u);
    EXPECT_EQ(ControllerCollections::_pCoins(), coins + 150);
    EXPECT_TRUE(ScreenMap::_pInstance()->_pNewLevel());
    EXPECT_TRUE(ScreenPopupLevelEnd::_pInstance()->_objCollections->IsActiveSelf());
    EXPECT_EQ(TextOf(ScreenPopupLevelEnd::_pInstance()->_txtCoins), "150");

    // The same result shown again (the flow's popups shown anew) pays nothing more.
    ScreenPopupLevelEnd::_pInstance()->EndFlow();
    StepFrames(2);
    // Only the state is set, not EndRound, so the level, the ending and the score are still those
    // of the first showing. A second payment would give coins + 300 and map level 14.
    SetState(eGameFlowState::LEVEL_COMPLETE);
    StepSeconds(0.5);
    EXPECT_EQ(ControllerCollections::_pCoins(), coins + 150);
    EXPECT_EQ(ControllerCollections::_pMapLevel(), 13);
}

TEST_F(LevelFlowPopupTests, AFailedLevelPaysNothingAndOnlyATutorialLevelMovesOn) {
    // Level 12 is an ordinary level and level 4 a tutorial one; both fail with the same coins and
    // score.
    for (const int level : {12, 4}) {
        ControllerCollections::SetMapLevel(level);
        // The flag is taken from the level's own data and set before the round ends, since it
        // decides whether a failed level still moves the map on.
        ControllerRound::_pIsTutorial(GameData::GetLevel(level)->_pIsTutorial());
        const uint64_t coins = ControllerCollections::_pCoins();
        ControllerRound::_pCoins(150);
        EndRound(level, eLevelEndType::FAILED, 500);
        EXPECT_EQ(ControllerCollections::_pCoins(), coins) << "level " << level;
        EXPECT_EQ(ControllerCollections::GetHighScore(level), 0u) << "level " << level;
        // The failed tutorial moves the map from 4 to 5, while level 12 stays where it was.
        EXPECT_EQ(ControllerCollections::_pMapLevel(), level == 4 ? 5 : 12) << "level " << level;
        ScreenPopupLevelEnd::_pInstance()->EndFlow();
        StepFrames(2);
    }
}

// ---- Pause, hand help and objective -----------------------------------------------------------------

class PausePopupTests : public LevelFlowPopupTests {
protected:
    // The popup is not shown directly: entering PAUSE makes the flow show it, so the level and the
    // event flag are set before the state.
    void Pause(int level) {
        ControllerRound::_pLevel(level);
        ControllerRound::_pIsEvent(false);
        SetState(eGameFlowState::PAUSE);
        StepSeconds(0.5);
        ASSERT_TRUE(Showing(ScreenPopupPause::_pInstance()));
    }
    // Children without the button component are skipped, and the order is that of the list, so
    // front() is its first hand.
    static std::vector<HandInfoButton*> HandButtons() {
        std::vector<HandInfoButton*> buttons;
        for (engine::GameObject* child : Part<ScreenPopupPause>("Panel/HandHelp/List")->GetChildren()) {
            if (auto* button = child->GetComponent<HandInfoButton>()) buttons.push_back(button);
        }
        return buttons;
    }
};

TEST_F(PausePopupTests, ThePauseButtonsResumeSwitchTabsOrQuitThroughTheQuestion) {
    struct Case {
        int level;
        std::vector<const char*> presses;  // buttons of the pause popup, "yes"/"no" of the question, "back"
        bool stillShowing;
        eGameFlowState state;
    };
    // Quitting a level goes to LEVEL_SELECT only with the map open, which the rows for level 12
    // expect.
    ControllerPermissions::SetPermission(eFeature::SCREEN_MAP, true);
    // The presses of a row run in order. The row with "no" and then a second quit shows that a
    // refused question can be asked again and still quits on "yes".
    const Case cases[] = {
        {12, {"Panel/BtnResume"}, false, eGameFlowState::GAME_ROUND},
        {12, {"back"}, false, eGameFlowState::GAME_ROUND},
        {12, {"Panel/BtnQuit", "yes"}, false, eGameFlowState::LEVEL_SELECT},
        {0, {"Panel/BtnQuit", "yes"}, false, eGameFlowState::MAIN_MENU},  // level 0 is not on the map
        {12, {"Panel/BtnQuit", "no", "Panel/BtnQuit", "yes"}, false, eGameFlowState::LEVEL_SELECT},
        {12, {"Panel/BtnQuit", "no"}, true, eGameFlowState::PAUSE},
        {12, {"Panel/TabSettings"}, true, eGameFlowState::PAUSE},
    };
    for (const Case& c : cases) {
        SetState(eGameFlowState::MAIN_MENU);
        StepFrames(2);
        Pause(c.level);
        for (const char* press : c.presses) {
            const std::string name(press);
            ScreenPopupYesNo* question = ScreenPopupYesNo::_pInstance();
            if (name == "back") {
                PressBack();
            } else if (name == "yes" || name == "no") {
                ASSERT_TRUE(Showing(question)) << "the question is asked";
                // The question's own buttons lie on one another in its data: its answers are called.
                if (name == "yes") {
                    question->OnBtnYes();
                } else {
                    question->OnBtnNo();
                }
            } else {
                Tap(Part<ScreenPopupPause>(press));
            }
            // Runs after every press and not only the last, so a question opened by one press is
            // up when the next one answers it.
            StepSeconds(0.5);
        }
        EXPECT_EQ(Showing(ScreenPopupPause::_pInstance()), c.stillShowing) << c.presses.back();
        EXPECT_EQ(State(), c.state) << c.level << " " << c.presses.back();
        // Rows that expect the popup to stay would otherwise leave it open after their checks.
        if (c.stillShowing) ScreenPopupPause::_pInstance()->EndFlow();
    }
}

TEST_F(PausePopupTests, TheHandHelpListsEveryHandAndOpensItsExplanation) {
    Pause(12);
    const std::vector<HandInfoButton*> buttons = HandButtons();
    ASSERT_EQ(buttons.size(), 9u) << "pair to royal flush";
    EXPECT_TRUE(Part<ScreenPopupPause>("Panel/HandHelp")->IsActiveSelf());
    EXPECT_FALSE(Part<ScreenPopupPause>("Panel/Settings")->IsActiveSelf());
    Tap(&buttons.front()->GetGameObject());
    StepSeconds(0.5);
    ScreenPopupHandInfo& info = *ScreenPopupHandInfo::_pInstance();
    ASSERT_TRUE(info._pIsShowing());
    // The explanation is compared with the button that opened it, so the test holds in any
    // language; the next check keeps two empty names from passing as equal.
    EXPECT_EQ(TextOf(info._txtHandName), TextOf(buttons.front()->_txtHandName));
    EXPECT_FALSE(TextOf(info._txtHandName).empty());
    Tap(Part<ScreenPopupHandInfo>("Panel/BtnClose"));
    StepSeconds(0.5);
    EXPECT_FALSE(info._pIsShowing());
    // The explanation lies over the pause popup, and closing it must not resume the round.
    EXPECT_TRUE(Showing(ScreenPopupPause::_pInstance())) << "back to the pause popup";
    EXPECT_EQ(State(), eGameFlowState::PAUSE);
}

TEST_F(PausePopupTests, TheObjectivePopupHoldsTheRoundUntilItCloses) {
    ControllerRound::_pLevel(12);
    // The round has to be running first: GAME_ROUND is the state the popup replaces with
    // PAUSE_OBJECTIVE and gives back once closed.
    SetState(eGameFlowState::GAME_ROUND);
    StepFrames(2);
    ScreenPopupObjective& popup = *ScreenPopupObjective::_pInstance();
    popup.SetIndex(0);
    Facade()->ShowPopupOverlay(&popup);
    StepSeconds(0.5);
    EXPECT_EQ(State(), eGameFlowState::PAUSE_OBJECTIVE);
    // The index counts from 0 and the banner from 1, so SetIndex(0) reads as goal 1.
    EXPECT_EQ(TextOf(popup._txtBanner), ScreenText::Localise("LEVELINFO_GOAL") + " 1");
    // Any point of the screen will do here, not a button. The state changes back only after the
    // out clip, hence the check right after the tap and another half a second later.
    Tap({540, 960});
    EXPECT_EQ(State(), eGameFlowState::PAUSE_OBJECTIVE) << "the out clip plays first";
    StepSeconds(0.5);
    EXPECT_FALSE(popup._pIsShowing());
    EXPECT_EQ(State(), eGameFlowState::GAME_ROUND);
}

// Closing this popup normally sets the flow back to GAME_ROUND. When the move to the main menu is
// what closes it, that must not happen, or the player would be thrown back into the round.
TEST_F(PausePopupTests, TheObjectivePopupClosedForTheMainMenuLeavesTheFlowThere) {
    ControllerRound::_pLevel(12);
    SetState(eGameFlowState::GAME_ROUND);
    StepFrames(2);
    Facade()->ShowPopupOverlay(ScreenPopupObjective::_pInstance());
    StepSeconds(0.5);
    ASSERT_EQ(State(), eGameFlowState::PAUSE_OBJECTIVE);
    SetState(eGameFlowState::MAIN_MENU);  // closes every popup, the objective popup among them
    // A few frames pass so that a late change of state by the closing popup would show up in the
    // checks.
    StepFrames(5);
    EXPECT_FALSE(ScreenPopupObjective::_pInstance()->_pIsShowing());
    EXPECT_EQ(State(), eGameFlowState::MAIN_MENU);
}

// The tutorial's finger as the pause popup drives it.
class RecordingFinger final : public engine::Component, public PointingFinger {
    ENGINE_TYPE_INLINE(RecordingFinger, engine::Component, "RecordingFinger")
public:
    void _pVisible(bool v) override { visible = v; }
    void _pFingerAlpha(float a) override { alpha = a; }
    bool visible = false;
    // Starts at a value the popup is not expected to set, so the alpha of 0 checked in the test
    // proves that the popup set it.
    float alpha = -1;
};

TEST_F(PausePopupTests, TheFingerShowsAtTheFirstPauseOnlyAndAnyButtonHidesIt) {
    auto* finger = engine::GameObject::Create("Finger").AddComponent<RecordingFinger>();
    // The recorder must be in place before Pause, as the popup drives its finger when it appears.
    ScreenPopupPause::_pInstance()->_finger = finger;
    ASSERT_FALSE(ControllerCollections::_pFirstHandHelp()) << "a new profile";
    Pause(12);
    EXPECT_TRUE(finger->visible);
    EXPECT_EQ(finger->alpha, 0.0f);
    Tap(Part<ScreenPopupPause>("Panel/TabSettings"));
    EXPECT_FALSE(finger->visible) << "any button of the popup hides it";
    // The flag belongs to the player's progress and not to the popup, which is why the second
    // pause below leaves the finger hidden.
    EXPECT_TRUE(ControllerCollections::_pFirstHandHelp());
    // The popup is closed by its own button, so the next Pause is a real second showing.
    Tap(Part<ScreenPopupPause>("Panel/BtnResume"));
    StepSeconds(0.5);
    Pause(12);
    EXPECT_FALSE(finger->visible) << "only at the first pause";
}

// A card widget of the hand examples that keeps what it is told.
class RecordingCard final : public engine::Component, public HandExampleCard {
    ENGINE_TYPE_INLINE(RecordingCard, engine::Component, "RecordingCard")
public:
    void SetCardFace(int v, int s) override {
        value = v;
        suit = s;
    }
    void SetCardSortOrder(int order) override { sortOrder = order; }
    void SetCardColour(const engine::Color& colour) override { tint = colour; }
    // The start value -9 marks a card that was never given a face; the test uses it to tell
    // skipped cards from set ones.
    int value = -9;
    int suit = -9;
    int sortOrder = -9;
    engine::Color tint = engine::Color::BLACK;
};

TEST_F(PausePopupTests, AHandExampleBrightensTheCardsOfItsHand) {
    std::vector<engine::Ref<HandExampleCard>> cards;
    std::vector<RecordingCard*> recorders;
    for (int i = 0; i < 5; ++i) {
        auto* card = engine::GameObject::Create("Card" + std::to_string(i)).AddComponent<RecordingCard>();
        recorders.push_back(card);
        cards.emplace_back(card);
    }
    // The second text has one digit for each card, and "1" marks a card as part of the hand. Here
    // the two aces are marked, the 2C is not, and "XX" is no valid card.
    ScreenPopupHandInfo::InitialiseHand("AH-AS-2C-XX-9D", "11000", cards);
    // The orders checked fit 2 plus the position, with 20 more for a marked card: 22 and 23 for
    // the first two, 4 for the third. Marked cards therefore lie above the rest.
    EXPECT_EQ(recorders[0]->sortOrder, 22);
    EXPECT_EQ(recorders[1]->sortOrder, 23);
    EXPECT_EQ(recorders[2]->sortOrder, 4);
    EXPECT_EQ(recorders[0]->tint, engine::Color::WHITE);
    EXPECT_EQ(recorders[2]->tint, (engine::Color{0.6f, 0.6f, 0.6f, 1}));
    EXPECT_EQ(recorders[3]->value, -9) << "a malformed code leaves its card's face";
    // The card after the malformed one still gets its face, so one bad code does not end the
    // reading.
    EXPECT_NE(recorders[4]->value, -9);
    // This hand has two cards but three marks. Were the third mark applied, the third card would
    // go from 4 to 24.
    ScreenPopupHandInfo::InitialiseHand("AH-AS", "111", cards);
    EXPECT_EQ(recorders[2]->sortOrder, 4) << "a position past the hand keeps its look";
}

// ---- Boosts -----------------------------------------------------------------------------------------

TEST_F(LevelFlowPopupTests, ABoostPurchaseTestsThePriceItselfAndTheFirstFreeOneCostsNothing) {
    // The boosts are addressed by index below, where 0 is the freeze and 1 the frenzy.
    for (const eFeature feature :
         {eFeature::BOOST_FREEZE, eFeature::BOOST_FRENZY, eFeature::BOOST_NUKE, eFeature::BOOST_ROCKET}) {
        ControllerPermissions::SetPermission(feature, true);
    }
    ScreenPopupBoosts& popup = *ScreenPopupBoosts::_pInstance();
    Facade()->ShowPopupOverlay(&popup);
    StepSeconds(0.5);
    const uint64_t price = GameData::_pInstance()->_pBoostCostGems().at(0);
    // The gems are unsigned, so with a price of 0 the price - 1 below would wrap round to a huge
    // balance.
    ASSERT_GT(price, 0u);
    // Emptying the balance first makes the next line leave exactly one gem too few, whatever the
    // profile began with.
    ControllerCollections::RemoveGems(ControllerCollections::_pGems(), "test", "empty");
    ControllerCollections::AddGems(price - 1);
    StepFrames(1);
    EXPECT_FALSE(popup._btnGems[0]->GetInteractable()) << "the gems fall short";

    // A stale or scripted press of the button does not sell the boost for less.
    engine::LogCapture log;
    const int stock = ControllerCollections::GetBoost(0);
    // The handler is called directly because the button is off and a tap would not reach it. It
    // has to test the price itself and leave both stock and gems alone.
    popup.OnBtnGems(0);
    EXPECT_EQ(ControllerCollections::GetBoost(0), stock);
    EXPECT_EQ(ControllerCollections::_pGems(), price - 1);
    EXPECT_EQ(log.CountContaining("[ScreenPopupBoosts] Not enough gems for FREEZE"), 1u);

    // The balance is now exactly the price, which must be enough, and the purchase takes it to 0.
    ControllerCollections::AddGems(1);
    StepFrames(1);
    Tap(Part<ScreenPopupBoosts>("Panel/Boost0/BtnGems"));
    EXPECT_EQ(ControllerCollections::GetBoost(0), stock + 1);
    EXPECT_EQ(ControllerCollections::_pGems(), 0u);

    // Marks the second boost as free while the player has no gems, so only the mark can make its
    // button usable.
    popup._pBoostFree()[1] = true;
    StepFrames(1);
    EXPECT_EQ(TextOf(popup._txtAmountGems[1]), "FREE!");
    EXPECT_TRUE(popup._btnGems[1]->GetInteractable()) << "free with no gems";
    const int frenzy = ControllerCollections::GetBoost(1);
    Tap(Part<ScreenPopupBoosts>("Panel/Boost1/BtnGems"));
    EXPECT_EQ(ControllerCollections::GetBoost(1), frenzy + 1);
    // The purchase uses up the mark. With the gems still at 0, the button must then be off again.
    EXPECT_FALSE(popup._pBoostFree()[1]) << "only the first is free";
    EXPECT_FALSE(popup._btnGems[1]->GetInteractable());
}

TEST_F(LevelFlowPopupTests, ALockedBoostShowsNeitherStockNorButtons) {
    // Boost2 in the paths below is the nuke, locked here explicitly so that the test does not
    // depend on the profile.
    ControllerPermissions::SetPermission(eFeature::BOOST_NUKE, false);
    Facade()->ShowPopupOverlay(ScreenPopupBoosts::_pInstance());
    StepSeconds(0.5);
    EXPECT_FALSE(Part<ScreenPopupBoosts>("Panel/Boost2/Count")->IsActiveSelf());
    EXPECT_FALSE(Part<ScreenPopupBoosts>("Panel/Boost2/Info")->IsActiveSelf());
    EXPECT_FALSE(Part<ScreenPopupBoosts>("Panel/Boost2/BtnGems")->IsActiveSelf());
}

TEST_F(LevelFlowPopupTests, TheBoostInfoOpensFromItsButtonAndKeepsItsTextsPastItsArrays) {
    ControllerPermissions::SetPermission(eFeature::BOOST_FREEZE, true);
    Facade()->ShowPopupOverlay(ScreenPopupBoosts::_pInstance());
    StepSeconds(0.5);
    Tap(Part<ScreenPopupBoosts>("Panel/Boost0/Info"));
    StepSeconds(0.5);
    ScreenPopupBoostInfo& info = *ScreenPopupBoostInfo::_pInstance();
    ASSERT_TRUE(info._pIsShowing());
    const std::string header = TextOf(info._txtHeader);
    EXPECT_EQ(header, ScreenText::Localise("BOOST_FREEZE"));
    // Index 9 lies past the popup's texts. It must change nothing, so the header read before is
    // still there.
    info.Initialise(9);
    EXPECT_EQ(TextOf(info._txtHeader), header);
    Tap(Part<ScreenPopupBoostInfo>("Panel/BtnClose"));
    StepSeconds(0.5);
    EXPECT_FALSE(info._pIsShowing());
}

// ---- New feature ------------------------------------------------------------------------------------

TEST_F(LevelFlowPopupTests, TheNewFeaturePopupSoundsLikeTheOthersAndClosesOnlyAfterItsFirstInClip) {
    ScreenPopupNewFeature& popup = *ScreenPopupNewFeature::_pInstance();
    // Without an icon and a banner both image objects must be switched off, or they would show as
    // empty boxes.
    popup.Initialise("A $new$ thing", nullptr, nullptr);
    EXPECT_FALSE(popup._imgIcon->GetGameObject().IsActiveSelf());
    EXPECT_FALSE(popup._imgBanner->GetGameObject().IsActiveSelf());
    EXPECT_EQ(TextOf(popup._txtMessage), "A $new$ thing") << "only Arabic rewrites the marks";
    Facade()->ShowPopupOverlay(&popup);
    // One frame is enough to start the clip and its sound but not to finish it, so the first tap
    // lands during the in clip.
    StepFrames(1);
    EXPECT_TRUE(IsPlaying("GUI_POPUP_APPEAR"));
    Tap({540, 960});
    EXPECT_TRUE(popup._pIsShowing()) << "a tap during the in clip does nothing";
    StepSeconds(0.4);
    // The tick shows once the in clip is over, and from then on the same tap closes the popup.
    EXPECT_TRUE(popup._objTick->IsActiveSelf());
    Tap({540, 960});
    StepSeconds(0.4);
    EXPECT_FALSE(popup._pIsShowing());
}

}  // namespace
