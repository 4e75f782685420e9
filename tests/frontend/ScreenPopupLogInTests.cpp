#include "frontend/mainmenu/ScreenMainMenu.h"
#include "frontend/settings/ScreenPopupLogIn.h"
#include "frontend/settings/WordListBadWordFilter.h"
#include "progress/leaderboards/ControllerLeaderboards.h"
#include "tests/frontend/HubTestSupport.h"

#include "framework/services/GameClock.h"

#include "engine/ui/widgets/InputField.h"
#include "engine/ui/widgets/Text.h"

#include <algorithm>

using namespace hub_testing;

namespace {

class ScreenPopupLogInTest : public HubTest {
protected:
    static ScreenPopupLogIn* Popup() { return ScreenPopupLogIn::_pInstance(); }
    void OpenFromTheMainMenu() {
        Tap(ScreenMainMenu::_pInstance(), "BtnEnterName");
        ASSERT_TRUE(Popup()->_pIsShowing());
        Settle();
    }
    // Clears the field and types the name.
    void Enter(const std::string& name) { Type(Part(Popup(), "Panel/Input"), std::string(40, '\b') + name); }
    bool ContinueShown() const { return Shown(Popup(), "Panel/BtnContinue"); }
    std::string Message() const { return Popup()->_textLoginMessage->GetText(); }
};

// What may be submitted: more than two characters, nothing the filter flags (in any case), and nothing
// the web API cannot carry, which is refused with a message that says why.
TEST_F(ScreenPopupLogInTest, OnlyNamesThatCanBeShownAndSentMayBeSubmitted) {
    BootToMainMenu();
    OpenFromTheMainMenu();
    const std::string message = ScreenTexts::Localise("LOGIN_MESSAGE");
    const std::string refused = ScreenTexts::Localise("LOGIN_INVALIDCHARACTERS");
    const struct {
        const char* name;
        bool submittable;
        const std::string& shows;
    } cases[] = {
        {"ab", false, message},       {"abc", true, message},   {"a|bc", false, refused},
        {"a&bc", false, refused},     {"a=bc", false, refused}, {"xxBadWordxx", false, message},
        {"RUDEWORD", false, message}, {"Ann", true, message},   {"\xef\xbf\xbf\xef\xbf\xbf", false, refused},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Enter(c.name);
        EXPECT_EQ(Popup()->_inputField->GetText(), c.name);
        EXPECT_EQ(ContinueShown(), c.submittable);
        EXPECT_EQ(Message(), c.shows);
    }
}

// The name is saved as typed, blanks included, with the time of the change, and the web service renames
// the player on its boards; the name button then waits for the minimum change time.
TEST_F(ScreenPopupLogInTest, ContinueSavesTheNameAndRenamesThePlayerOnTheBoards) {
    StartService();
    BootToMainMenu();
    OpenFromTheMainMenu();
    Enter(" Ann ");
    Tap(Popup(), "Panel/BtnContinue");
    Settle();
    EXPECT_FALSE(Popup()->_pIsShowing());
    EXPECT_EQ(ControllerCollections::_pUserName(), " Ann ");
    EXPECT_LT((BraskEngine::GameClock::Now() - ControllerCollections::_pUserNameChangeTime()).TotalSeconds(), 5.0);
    EXPECT_FALSE(Shown(ScreenMainMenu::_pInstance(), "BtnEnterName"));
    ASSERT_TRUE(StepUntil([] {
        return ControllerLeaderboards::_pState() != ControllerLeaderboards::eLeaderboardState::UPDATE_USER &&
               ControllerLeaderboards::_pReadyToRead();
    }));
    const std::vector<std::string> queries = Queries();
    EXPECT_NE(std::find(queries.begin(), queries.end(), "command=updateUser&username=p1| Ann "), queries.end())
        << "queries: " << queries.size();
}

// Close keeps the old name; the back key closes too.
TEST_F(ScreenPopupLogInTest, CloseKeepsTheOldName) {
    BootToMainMenu();
    ControllerCollections::SetUserName("Old");
    ControllerCollections::SetUserNameChangeTime(engine::DateTime::MinValue());
    StepFrames(1);
    OpenFromTheMainMenu();
    EXPECT_EQ(Popup()->_inputField->GetText(), "Old");
    Enter("New");
    Tap(Popup(), "Panel/BtnClose");
    Settle();
    EXPECT_FALSE(Popup()->_pIsShowing());
    EXPECT_EQ(ControllerCollections::_pUserName(), "Old");
    OpenFromTheMainMenu();
    PressBack();
    Settle();
    EXPECT_FALSE(Popup()->_pIsShowing());
}

// The filter's list comes from its data file; the name entry gets its answer at once, the leaderboards on
// the next frame.
TEST_F(ScreenPopupLogInTest, TheFilterAnswersAtOnceAndTheBoardsOnTheNextFrame) {
    BootToMainMenu();
    EXPECT_TRUE(WordListBadWordFilter::ContainsBadWordNow("My SwearWord"));
    EXPECT_FALSE(WordListBadWordFilter::ContainsBadWordNow("Ann"));
    BadWordFilter::IFilter* filter = BadWordFilter::Current();
    ASSERT_EQ(filter, WordListBadWordFilter::_pInstance());
    std::vector<std::pair<std::string, bool>> answers;
    const BadWordFilter::DAnswer listen = [&answers](const std::string& text, bool flagged) {
        answers.emplace_back(text, flagged);
    };
    filter->Add_pOnAnswer(listen);
    filter->CheckBadWords("badword");
    filter->CheckBadWords("fine");
    EXPECT_TRUE(answers.empty());
    StepFrames(1);
    EXPECT_EQ(answers, (std::vector<std::pair<std::string, bool>>{{"badword", true}, {"fine", false}}));
    filter->Remove_pOnAnswer(listen);
}

}  // namespace
