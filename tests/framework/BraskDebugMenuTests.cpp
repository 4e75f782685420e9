/*
 * Checks the debug menu's pages, their buttons and the manager that opens them, without looking at
 * anything drawn. A page owns its buttons and hands out their numbers, while the manager keeps a
 * stack of open pages and a static registry of root pages that works without a manager. Labels and
 * info texts may come from provider functions, and many tests count the calls to pin down when
 * these are read. The exact comparisons of the registry need it to be empty when a test starts.
 * The last test drives the pages that the localisation facade builds from the same parts.
 */
#include "framework/debugmenu/BraskDebugMenu.h"
#include "framework/debugmenu/BraskDebugMenuButton.h"
#include "framework/debugmenu/BraskDebugMenuManager.h"
#include "framework/localisation/LocalisationFacade.h"

#include "tests/framework/LocalisationTestSupport.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "tests/support/BootedEngine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Page = std::shared_ptr<BraskDebugMenu>;

// Pages are made as shared pointers because the registry, the navigation stack and buttons that
// open a page all take them in that form.
Page MakePage(const std::string& name, bool continuouslyRefresh = false) {
    return std::make_shared<BraskDebugMenu>(name, continuouslyRefresh);
}

// Builds the button for the page and then adds it, two separate steps: construction alone takes a
// number but does not put it on the page. The fixed text needs no provider, and the default action
// is empty.
std::shared_ptr<BraskDebugMenuButton> AddFixedButton(const Page& page, const std::string& text,
                                                     BraskDebugMenuButton::Action onPress = {}) {
    auto button = std::make_shared<BraskDebugMenuButton>(*page, text, std::move(onPress));
    page->AddButton(button);
    return button;
}

// Reads the stored text and calls no provider, so a label is only as fresh as the last event that
// filled it, such as Show() or a press.
std::vector<std::string> Labels(const BraskDebugMenu& page) {
    std::vector<std::string> labels;
    for (const auto& button : page._pButtons()) labels.push_back(button->_buttonText);
    return labels;
}

class BraskDebugMenuTests : public ::testing::Test {
protected:
    // Does not step the engine. The manager is already the published instance when AddComponent()
    // returns, and the tests rely on that.
    BraskDebugMenuManager& AddManager() {
        return *engine::GameObject::Create("DebugMenu").AddComponent<BraskDebugMenuManager>();
    }

    engine::LogCapture _log;
    testing_support::BootedEngine _engine;
};

TEST_F(BraskDebugMenuTests, ANewPageHasOnlyItsBackButton) {
    const Page page = MakePage("X");
    ASSERT_EQ(page->_pButtons().size(), 1u);
    const auto& back = page->_pButtons().front();
    // An id is the page's name, "_Button_" and a number counted per page. The back button is made
    // with the page and so takes 0.
    EXPECT_EQ(back->_pButtonId(), "X_Button_0");
    EXPECT_EQ(back->ToString(), "X_Button_0 [BraskDebugMenuButton]");
    EXPECT_EQ(back->_pMenu(), page.get());
    EXPECT_EQ(back->_pScreen(), page.get());

    page->Show(0);
    EXPECT_EQ(back->_buttonText, "...");
    // Setting the override does not touch the button; the next Show() writes the label, so a
    // Show() follows each change.
    page->_pOverrideBackButtonText("Close");
    page->Show(0);
    EXPECT_EQ(back->_buttonText, "Close");
    page->_pOverrideBackButtonText("");
    page->Show(0);
    EXPECT_EQ(back->_buttonText, "...");
}

TEST_F(BraskDebugMenuTests, ButtonsTakeTheNextIdWhetherOrNotTheyAreAdded) {
    const Page page = MakePage("X");
    // The number is taken in the constructor, from the page passed to it. These two get 1 and 2
    // while the page still lists only its back button.
    const auto first = std::make_shared<BraskDebugMenuButton>(*page, "one", BraskDebugMenuButton::Action{});
    const auto second = std::make_shared<BraskDebugMenuButton>(*page, "two", BraskDebugMenuButton::Action{});
    EXPECT_EQ(first->_pButtonId(), "X_Button_1");
    EXPECT_EQ(second->_pButtonId(), "X_Button_2");
    EXPECT_EQ(page->_pButtons().size(), 1u);

    page->AddButton(second);
    // Adding the same button twice leaves one entry.
    page->AddButton(second);
    EXPECT_EQ(page->_pButtons().size(), 2u);
    page->RemoveButton(first);  // not on the page
    EXPECT_EQ(page->_pButtons().size(), 2u);
    // A nested button builds its id from its parent's id and a suffix, takes no number of its own
    // and belongs to the parent's page.
    const BraskDebugMenuButton::DpadUINestedButton nested(*second, "left");
    EXPECT_EQ(nested._pButtonId(), "X_Button_2_left");
    EXPECT_EQ(nested._pMenu(), page.get());
}

TEST_F(BraskDebugMenuTests, RemovingAllButtonsLeavesANewBackButtonThatContinuesTheNumbering) {
    const Page page = MakePage("X");
    // The first back button has number 0 and these five take 1 to 5, so the new back button gets
    // 6. Numbers are not used again after a removal, which keeps an old id from naming a new
    // button.
    for (int i = 1; i <= 5; ++i) AddFixedButton(page, "b" + std::to_string(i));
    page->RemoveAllButtons();
    ASSERT_EQ(page->_pButtons().size(), 1u);
    EXPECT_EQ(page->_pButtons().front()->_pButtonId(), "X_Button_6");
    page->Show(0);
    EXPECT_EQ(page->_pButtons().front()->_buttonText, "...");
}

TEST_F(BraskDebugMenuTests, LabelsFromProvidersAreReadOnShowOnAddToAShowingPageAndAfterAPress) {
    const Page page = MakePage("X");
    int reads = 0;
    int presses = 0;
    auto counter = std::make_shared<BraskDebugMenuButton>(
        *page, BraskDebugMenu::DTextFunction([&reads] { return "read " + std::to_string(++reads); }),
        BraskDebugMenuButton::Action([&presses] { ++presses; }));
    page->AddButton(counter);
    // The page is hidden, so adding the button does not call its provider yet.
    EXPECT_EQ(reads, 0);
    page->Show(0);
    EXPECT_EQ(counter->_buttonText, "read 1");
    // Press() runs the action first and reads the label afterwards, so a label that depends on the
    // action is up to date: one read from Show(), the second from here.
    counter->Press();
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(counter->_buttonText, "read 2");

    auto late = std::make_shared<BraskDebugMenuButton>(
        *page, BraskDebugMenu::DTextFunction([] { return std::string("late"); }), BraskDebugMenuButton::Action{});
    // The page is showing now, so the label is read at once; no further Show() would come to fill
    // it.
    page->AddButton(late);
    EXPECT_EQ(late->_buttonText, "late");
}

TEST_F(BraskDebugMenuTests, InfoTextProvidersAndTheShownText) {
    const Page page = MakePage("X");
    EXPECT_EQ(page->_pInfoText(), std::nullopt);
    std::string state = "one";
    // Without a second argument the page also gets a "Refresh Info" button, at index 1 here. The
    // provider reads `state` by reference, so later changes to it are seen at the next fetch.
    page->AddInfoTextFunction(BraskDebugMenu::DTextFunction([&state] { return state; }));
    EXPECT_EQ(Labels(*page), (std::vector<std::string>{"", "Refresh Info"}));
    EXPECT_FALSE(page->_pHasTextDefined());  // nothing fetched yet
    EXPECT_EQ(page->_pInfoText(), "one");

    state = "two";
    // The refresh button fetches the text again and stores it as the shown text, which is what
    // _pDebugText() returns.
    page->_pButtons()[1]->Press();
    EXPECT_EQ(page->_pDebugText(), "two");
    EXPECT_TRUE(page->_pHasTextDefined());

    // A text set by hand replaces what is shown but leaves the provider in place, so the next
    // refresh overwrites it.
    page->_pInfoText(std::string("once"));
    EXPECT_EQ(page->_pDebugText(), "once");
    EXPECT_EQ(page->_pInfoText(), "two");  // the provider is back
    page->RefreshText();
    EXPECT_EQ(page->_pDebugText(), "two");

    // An empty function takes the provider away. The refresh button added earlier stays, hence
    // still two buttons.
    page->AddInfoTextFunction({}, false);
    EXPECT_EQ(page->_pButtons().size(), 2u);
    EXPECT_EQ(page->_pInfoText(), std::nullopt);
}

TEST_F(BraskDebugMenuTests, ATextSetOnAPageWithoutProviderStaysThroughShows) {
    const Page page = MakePage("X");
    // With no provider there is nothing for Show() to fetch, so the text set here survives hiding
    // and showing. Setting nullopt clears it.
    page->_pInfoText(std::string("kept"));
    page->Show(0);
    page->Hide();
    page->Show(1);
    EXPECT_EQ(page->_pDebugText(), "kept");
    page->_pInfoText(std::nullopt);
    EXPECT_EQ(page->_pDebugText(), "");
}

TEST_F(BraskDebugMenuTests, APageThatRefreshesContinuouslyReadsItsTextAtEveryDraw) {
    const Page page = MakePage("X", true);
    int reads = 0;
    page->AddInfoTextFunction(BraskDebugMenu::DTextFunction([&reads] { return std::to_string(++reads); }), false);
    // No Show() and no manager are involved: each draw of a continuously refreshing page fetches
    // the text by itself, so two draws give "2".
    page->DrawPage();
    page->DrawPage();
    EXPECT_EQ(page->_pDebugText(), "2");
    // Without continuous refresh a draw does not fetch, so the page still has no text afterwards.
    const Page still = MakePage("Y");
    still->AddInfoTextFunction(BraskDebugMenu::DTextFunction([&reads] { return std::to_string(++reads); }), false);
    still->DrawPage();
    EXPECT_FALSE(still->_pHasTextDefined());
}

TEST_F(BraskDebugMenuTests, APageIsABlockingVerticallyScrollingScreenWithoutElements) {
    const Page page = MakePage("X");
    // Starts at a value other than -1 to prove that the call overwrites it even when it returns
    // false.
    int depth = 7;
    EXPECT_FALSE(page->GetBlockingElementDepth(depth));
    EXPECT_EQ(depth, -1);
    EXPECT_EQ(page->_pElementCount(), 0);
    EXPECT_EQ(page->GetElement(0), nullptr);
    EXPECT_TRUE(page->_pIsBlocking());
    EXPECT_TRUE(page->_pIsScrollingVertical());
    EXPECT_FALSE(page->_pIsScrollingHorizontal());
    EXPECT_EQ(page->_pDepth(), -1);
    // The grid's 6 columns and 4 rows hold without a manager too. Single column mode changes the
    // columns only.
    EXPECT_EQ(page->_pColumnCount(), 6);
    page->_pIsSingleColumn(true);
    EXPECT_EQ(page->_pColumnCount(), 1);
    EXPECT_EQ(page->_pRowCount(), 4);
}

TEST_F(BraskDebugMenuTests, TheRegistryListsEachPageOnceAndUnregistersByNameOrPage) {
    const Page first = MakePage("X");
    const Page second = MakePage("X");
    const Page other = MakePage("Y");
    // Pages are told apart by identity, not by name: `first` is listed once although registered
    // twice, and `second` is listed beside it under the same name.
    BraskDebugMenuManager::RegisterRootDebugMenu(first);
    BraskDebugMenuManager::RegisterRootDebugMenu(first);
    BraskDebugMenuManager::RegisterRootDebugMenu(second);
    BraskDebugMenuManager::RegisterRootDebugMenu(other);
    EXPECT_EQ(BraskDebugMenuManager::_pRootMenus(), (std::vector<Page>{first, second, other}));

    // Removal by name takes the first match only, so `second` stays.
    BraskDebugMenuManager::UnregisterRootDebugMenu("X");
    EXPECT_EQ(BraskDebugMenuManager::_pRootMenus(), (std::vector<Page>{second, other}));
    // Neither call removes anything. Names are case-sensitive, and `first` is already gone;
    // `second` is not taken in its place merely because the names are equal.
    BraskDebugMenuManager::UnregisterRootDebugMenu("x");
    BraskDebugMenuManager::UnregisterRootDebugMenu(first);
    EXPECT_EQ(BraskDebugMenuManager::_pRootMenus().size(), 2u);

    // The registry compares against the page's current name, not the one it was registered under.
    // A page that renames itself is therefore best removed by pointer, as below.
    other->_debugMenuName = "Y: /Level";  // a browsing page renames itself
    EXPECT_FALSE(BraskDebugMenuManager::HasRootDebugMenu("Y"));
    EXPECT_TRUE(BraskDebugMenuManager::HasRootDebugMenu("Y: /Level"));
    BraskDebugMenuManager::UnregisterRootDebugMenu(other);
    EXPECT_EQ(BraskDebugMenuManager::_pRootMenus(), (std::vector<Page>{second}));
}

TEST_F(BraskDebugMenuTests, PagesRegisteredBeforeAManagerStayListed) {
    const Page early = MakePage("EARLY");
    BraskDebugMenuManager::RegisterRootDebugMenu(early);
    // The list is static, and creating a manager must not clear it, or pages registered earlier
    // during start-up would be lost.
    AddManager();
    EXPECT_EQ(BraskDebugMenuManager::_pRootMenus(), (std::vector<Page>{early}));
}

TEST_F(BraskDebugMenuTests, ANavigateButtonKeepsTheLabelItWasMadeWith) {
    const Page page = MakePage("X");
    const Page target = MakePage("TARGET");
    // The label is copied from the target's name here. Show() does not read the name again, so the
    // later rename is not seen.
    auto open = std::make_shared<BraskDebugMenuButton>(*page, target);
    page->AddButton(open);
    target->_debugMenuName = "RENAMED";
    page->Show(0);
    EXPECT_EQ(open->_buttonText, "TARGET");
    // The search compares the target page's address and gives null when no button leads there.
    EXPECT_EQ(page->FindButtonByNavigateTo(target.get()), open);
    EXPECT_EQ(page->FindButtonByNavigateTo(page.get()), nullptr);
}

TEST_F(BraskDebugMenuTests, TheManagerOpensPagesAndBackButtonsCloseThem) {
    const Page page = MakePage("X");
    const Page target = MakePage("TARGET");
    auto open = std::make_shared<BraskDebugMenuButton>(*page, target);
    page->AddButton(open);

    open->Press();  // without a manager nothing opens
    EXPECT_FALSE(target->_pIsShowing());
    // The static call does nothing either when there is no manager.
    BraskDebugMenuManager::NavigateBack();

    BraskDebugMenuManager& manager = AddManager();
    EXPECT_EQ(BraskDebugMenuManager::_pInstance(), &manager);
    // `page` is the bottom of the stack with depth 0, so pressing `open` puts `target` at depth 1.
    manager.NavigateTo(page);
    open->Press();
    EXPECT_TRUE(target->_pIsShowing());
    EXPECT_TRUE(page->_pIsShowing());  // the page below stays showing
    EXPECT_EQ(target->_pMenuDepth(), 1);

    // The back button goes through the manager, which takes the top page off the stack; only
    // `page` is left.
    target->_pButtons().front()->Press();  // back
    EXPECT_FALSE(target->_pIsShowing());
    EXPECT_EQ(target->_pMenuDepth(), -1);
    EXPECT_EQ(manager._pNavigationStack(), (std::vector<Page>{page}));

    manager.NavigateTo(target);
    // The stack now holds page, target, page. The depth is looked up by the page's first place in
    // it, which gives 0 and not 2.
    manager.NavigateTo(page);  // again: shown with the depth of its first place
    EXPECT_EQ(page->_pMenuDepth(), 0);
    manager.ExitAllMenus();
    EXPECT_FALSE(manager._pIsShowing());
    // After ExitAllMenus() the stack is empty, and going back once more has no effect.
    manager.NavigateToPrevious();
    EXPECT_FALSE(manager._pIsShowing());
}

TEST_F(BraskDebugMenuTests, ShowAndHideRaiseThePagesEvents) {
    const Page page = MakePage("X");
    std::vector<std::string> trace;
    page->_pOnShown().Subscribe([&trace](BraskDebugMenu& shown) { trace.push_back("shown " + shown._debugMenuName); });
    page->_pOnHidden().Subscribe(
        [&trace](BraskDebugMenu& hidden) { trace.push_back("hidden " + hidden._debugMenuName); });
    page->Show(2);
    // Show() stores the depth it is given; a page used without a manager does not work it out
    // itself.
    EXPECT_EQ(page->_pMenuDepth(), 2);
    page->Hide();
    EXPECT_EQ(trace, (std::vector<std::string>{"shown X", "hidden X"}));
}

TEST_F(BraskDebugMenuTests, ASecondManagerRemovesItself) {
    BraskDebugMenuManager& first = AddManager();
    engine::GameObject& other = engine::GameObject::Create("Other");
    other.AddComponent<BraskDebugMenuManager>();
    // The surplus manager is gone after a full frame. Only the component is removed: its object
    // still exists, so `other` can still be asked for it below.
    _engine->Step();
    EXPECT_EQ(_log.Count(engine::LogType::Error, "[BraskDebugMenuManager] Singleton instance already exists"), 1u);
    EXPECT_EQ(BraskDebugMenuManager::_pInstance(), &first);
    EXPECT_EQ(other.GetComponent<BraskDebugMenuManager>(), nullptr);
    // Destroying the owner's object has to clear the published instance as well, or static calls
    // would reach a manager that no longer exists.
    engine::Destroy(&first.GetGameObject());
    _engine->Step();
    EXPECT_EQ(BraskDebugMenuManager::_pInstance(), nullptr);
}

TEST_F(BraskDebugMenuTests, APressThatRemovesItsPageFinishesSafely) {
    Page page = MakePage("X");
    // The action drops the test's only reference to the page, and the page holds the button being
    // pressed. The label provider matters: it gives Press() work to do after the action, so
    // Press() must keep what it still uses alive.
    auto remove = std::make_shared<BraskDebugMenuButton>(
        *page, BraskDebugMenu::DTextFunction([] { return std::string("label"); }),
        BraskDebugMenuButton::Action([&page] { page.reset(); }));
    page->AddButton(remove);
    BraskDebugMenuButton* pressed = remove.get();
    // Leaves the page's list as the button's only owner. `pressed` is a raw pointer that keeps
    // nothing alive and must not be used after the press.
    remove.reset();
    pressed->Press();
    EXPECT_EQ(page, nullptr);
}

// The localisation facade's own pages.
TEST(LocalisationDebugMenuTests, ThePagesShowTheLanguageAndForceAnyOfTheList) {
    testing_support::LocalisationEngine engine(testing_support::TEST_TABLE);
    BraskEngine::LocalisationFacade& facade = BraskEngine::LocalisationFacade::Instance();
    facade.AddDebugMenu();
    // The second call must not register a second page.
    facade.AddDebugMenu();
    ASSERT_EQ(BraskDebugMenuManager::_pRootMenus().size(), 1u);
    const Page root = BraskDebugMenuManager::_pRootMenus().front();
    EXPECT_EQ(root->_debugMenuName, "LOCALISATION FACADE");
    root->Show(0);
    EXPECT_EQ(Labels(*root), (std::vector<std::string>{"...", "SHOW DEBUG", "LANGUAGES", "Refresh Info"}));
    EXPECT_EQ(root->_pDebugText(), "Lang: EN");

    // Index 1 switches the static flag, and its label, read again after the press, now names the
    // opposite choice.
    root->_pButtons()[1]->Press();
    EXPECT_TRUE(BraskEngine::LocalisationFacade::SHOW_DEBUG_STRING);
    EXPECT_EQ(root->_pButtons()[1]->_buttonText, "SHOW TEXT");

    const Page languages = root->_pButtons()[2]->_navigateToOnPress;
    ASSERT_NE(languages, nullptr);
    EXPECT_EQ(Labels(*languages),
              (std::vector<std::string>{"", "System", "EN", "FR", "ES", "ES_LA", "PTBR", "ZH", "AR", "TH"}));
    // Index 0 is the back button, 1 is "System" and 2 is "EN", so 3 selects "FR".
    languages->_pButtons()[3]->Press();
    EXPECT_EQ(facade.language(), "FR");
    // Index 3 on the root page is "Refresh Info". Changing the language elsewhere does not update
    // the root page's stored text, so it is fetched before the check.
    root->_pButtons()[3]->Press();
    EXPECT_EQ(root->_pDebugText(), "Lang: FR");
    languages->_pButtons()[1]->Press();
    EXPECT_EQ(facade.language(), "EN");

    // The refresh puts a new root page in place of the old one instead of adding to the list.
    // `root` still holds the old page, so its address cannot be reused and the comparison of
    // pointers is reliable.
    facade.RefreshDebugMenu();
    ASSERT_EQ(BraskDebugMenuManager::_pRootMenus().size(), 1u);
    EXPECT_NE(BraskDebugMenuManager::_pRootMenus().front(), root);
}

}  // namespace
