#include "frontend/mainmenu/ScreenMainMenu.h"
#include "frontend/settings/ScreenPopupLogIn.h"
#include "progress/collections/ControllerCollections.h"
#include "round/data/GameData.h"
#include "tests/frontend/HubTestSupport.h"

#include "framework/screens/ScreenPopupYesNo.h"
#include "framework/services/GameClock.h"

#include "engine/runtime/UrlOpener.h"
#include "engine/time/TimeSpan.h"
#include "engine/ui/widgets/Text.h"

using namespace hub_testing;

namespace {

class ScreenMainMenuTest : public HubTest {
protected:
    static ScreenMainMenu* Menu() { return ScreenMainMenu::_pInstance(); }
    static bool Shown(std::string_view part) { return HubTest::Shown(Menu(), part); }
};

// The start button leads into the game through the game flow's level selection; without a login it is
// hidden, and a press by other means does nothing.
TEST_F(ScreenMainMenuTest, StartLeadsIntoTheGameOnlyWhilePlayIsAllowed) {
    BootToMainMenu(false);
    EXPECT_FALSE(Shown("BtnStartGame"));
    Menu()->OnBtnStartGame();
    EXPECT_EQ(ControllerGameFlow::_pGameFlowState(), eGameFlowState::MAIN_MENU);

    _loggedIn = true;
    StepFrames(1);
    ASSERT_TRUE(Shown("BtnStartGame"));
    Tap(Menu(), "BtnStartGame");
    // A new player's map is still locked: the level selection goes straight into the frontier level.
    EXPECT_EQ(ControllerGameFlow::_pGameFlowState(), eGameFlowState::GAME_ROUND);
}

TEST_F(ScreenMainMenuTest, StartInAnyOtherStateDoesNothing) {
    BootToMainMenu();
    ControllerGameFlow::_pInstance()->SetGameFlowState(eGameFlowState::GAME_ROUND);
    Menu()->OnBtnStartGame();
    EXPECT_EQ(ControllerGameFlow::_pGameFlowState(), eGameFlowState::GAME_ROUND);
}

// The name button shows while play is allowed, leaderboards are on and the minimum time since the last
// change has passed.
TEST_F(ScreenMainMenuTest, TheNameButtonWaitsForTheMinimumChangeTime) {
    BootToMainMenu();
    ASSERT_EQ(GameData::_pMinimumUserNameChangeTime(), 24.0);
    EXPECT_TRUE(Shown("BtnEnterName")) << "a name never changed";
    EXPECT_EQ(Part(Menu(), "BtnEnterName/Label")->GetComponent<engine::Text>()->GetText(), "Enter name");
    const struct {
        double hoursAgo;
        bool shown;
    } cases[] = {{23.9, false}, {24.0, true}, {0.0, false}, {100.0, true}};
    for (const auto& c : cases) {
        ControllerCollections::SetUserNameChangeTime(BraskEngine::GameClock::Now() -
                                                     engine::TimeSpan::FromHours(c.hoursAgo));
        StepFrames(1);
        EXPECT_EQ(Shown("BtnEnterName"), c.shown) << c.hoursAgo << " hours ago";
    }
}

TEST_F(ScreenMainMenuTest, TheNameButtonOpensTheNameEntryThatStaysOnTheMenu) {
    BootToMainMenu();
    ScreenPopupLogIn::_pInstance()->_pProceedTo(GameDefines::eNameEntryProceed::EVENTS);
    Tap(Menu(), "BtnEnterName");
    EXPECT_TRUE(ScreenPopupLogIn::_pInstance()->_pIsShowing());
    EXPECT_EQ(ScreenPopupLogIn::_pInstance()->_pProceedTo(), GameDefines::eNameEntryProceed::NONE);
}

TEST_F(ScreenMainMenuTest, TheInformationButtonOpensTheHelpPage) {
    BootToMainMenu();
    engine::UrlOpener::ClearOpened();
    Tap(Menu(), "BtnInfo");
    EXPECT_EQ(engine::UrlOpener::OpenedUrls(), std::vector<std::string>{"http://127.0.0.1:8080/help"});
}

// The back key asks before quitting; no only closes the question, yes quits.
TEST_F(ScreenMainMenuTest, TheBackKeyAsksBeforeQuitting) {
    BootToMainMenu();
    PressBack();
    ScreenPopupYesNo* question = ScreenPopupYesNo::_pInstance();
    ASSERT_TRUE(question->_pIsShowing());
    // The question's own buttons have no size of their own: they are pressed as a finger reaches them.
    Press(Part(question, "Panel/BtnNo"));
    Settle();
    EXPECT_FALSE(question->_pIsShowing());
    EXPECT_FALSE(Game().HasQuit());

    PressBack();
    ASSERT_TRUE(question->_pIsShowing());
    Press(Part(question, "Panel/BtnYes"));
    Settle();
    EXPECT_TRUE(Game().HasQuit());
}

}  // namespace
