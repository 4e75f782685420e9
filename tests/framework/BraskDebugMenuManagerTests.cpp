/*
 * Checks how the debug menu manager turns screen size and scene values into pixel layout, and what
 * its pages then draw. The fixture fixes the resolution, adds the manager, writes scene values
 * into it by field name and runs one frame, in that order, because the manager takes its values up
 * in that frame. Drawing tests open a page with NavigateTo(), clear the GUI's list of draw calls,
 * call DrawPage() themselves and read the list back. Most expected numbers come from a button area
 * of 1000 by 400 pixels, a grid of 6 columns by 4 rows and gaps of 5 pixels.
 */
#include "framework/debugmenu/BraskDebugMenu.h"
#include "framework/debugmenu/BraskDebugMenuButton.h"
#include "framework/debugmenu/BraskDebugMenuManager.h"
#include "utilities/reflection/ReflectionExtensions.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/gui/GuiSystem.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Rect.h"
#include "engine/render/Texture.h"
#include "engine/ui/Screen.h"
#include "tests/support/BootedEngine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using Page = std::shared_ptr<BraskDebugMenu>;
using Kind = engine::GuiDrawCall::Kind;

// The page has extraButtons + 1 buttons, since a new page already owns its back button at index 0.
// The added ones therefore start at index 1, although their labels start at "B0".
Page PageWithButtons(const std::string& name, int extraButtons, bool singleColumn = false) {
    auto page = std::make_shared<BraskDebugMenu>(name, false);
    page->_pIsSingleColumn(singleColumn);
    for (int i = 0; i < extraButtons; ++i) {
        page->AddButton(
            std::make_shared<BraskDebugMenuButton>(*page, "B" + std::to_string(i), BraskDebugMenuButton::Action{}));
    }
    return page;
}

// A menu manager on a screen of a chosen size, with scene values set before its first frame.
class BraskDebugMenuManagerTests : public testing::Test {
protected:
    // The button area is given in fractions of the screen; the default is the lower 40 percent at
    // full width. The resolution must be set first and the step must come last, or the layout
    // would be worked out from other values.
    BraskDebugMenuManager& Start(int width, int height, const engine::Rect& buttonArea = {0.0f, 0.6f, 1.0f, 0.4f}) {
        engine::Screen::SetResolution(width, height);
        _manager = engine::GameObject::Create("DebugMenu").AddComponent<BraskDebugMenuManager>();
        Set("_buttonArea", engine::ValueRef::Copy(buttonArea));
        _engine->Step();
        return *_manager;
    }

    // Writes through reflection by the field's exact name, so renaming a field in the manager
    // breaks these tests at run time and not at compile time. _manager must be set before the
    // call.
    void Set(const char* field, const engine::ValueRef& value) {
        BraskEngine::Extensions::SetFieldOrProperty(engine::ValueRef::Of(_manager), field, value);
    }

    // The pointers lead into the GUI's own list. Read them before the next Clear() or draw, and
    // call this again afterwards.
    std::vector<const engine::GuiDrawCall*> Calls(Kind kind) {
        std::vector<const engine::GuiDrawCall*> calls;
        for (const engine::GuiDrawCall& call : _engine->GetGui().DrawCalls()) {
            if (call.kind == kind) calls.push_back(&call);
        }
        return calls;
    }

    engine::LogCapture _log;
    testing_support::BootedEngine _engine;
    BraskDebugMenuManager* _manager = nullptr;
};

TEST_F(BraskDebugMenuManagerTests, ScrollBarsAndFontsFollowTheScreenHeight) {
    Start(1024, 768);
    // 768 is the reference height, so the scale is 1 and the base size of 20 comes out unchanged.
    EXPECT_FLOAT_EQ(_manager->_pScrollBarWidth(), 20.0f);
    EXPECT_EQ(_manager->_pButtonTextStyle().fontSize, 20) << "the base size on the reference height";
    EXPECT_FLOAT_EQ(_manager->_pDebugMenuSkin()->verticalScrollbar.fixedWidth, 20.0f);
    EXPECT_FLOAT_EQ(_manager->_pDebugMenuSkin()->horizontalSliderThumb.fixedHeight, 20.0f);
    EXPECT_FLOAT_EQ(_manager->_pLastScreenHeight(), 768.0f);
}

TEST_F(BraskDebugMenuManagerTests, OnA1080PixelScreenTheScrollBarIs28AndSize20Becomes28) {
    Start(1920, 1080);
    // 1080 / 768 = 1.40625, and 20 * 1.40625 = 28.125, of which the whole part is kept. Font sizes
    // are cut to whole numbers in the same way.
    EXPECT_FLOAT_EQ(_manager->_pScrollBarWidth(), 28.0f);
    EXPECT_FLOAT_EQ(_manager->_pVirtualSizeScale(), 1080.0f / 768.0f);
    EXPECT_EQ(_manager->_pButtonTextStyle().fontSize, 28);
    EXPECT_EQ(_manager->_pInfoTextStyle().fontSize, 25);
    EXPECT_EQ(_manager->_pTitleTextStyle().fontSize, 39);
    EXPECT_FLOAT_EQ(_manager->_pDebugMenuSkin()->verticalSlider.fixedWidth, 28.0f);
    EXPECT_FLOAT_EQ(_manager->_pLastScreenWidth(), 1920.0f);
}

TEST_F(BraskDebugMenuManagerTests, TheAreasAreFractionsOfTheScreenAndTheInfoAreaIsPadded) {
    Start(1000, 1000);
    EXPECT_EQ(_manager->_pMenuButtonArea(), (engine::Rect{0, 600, 1000, 400}));
    // x and width are multiplied by the screen's width, y and height by its height: 0.1 * 1000 =
    // 100 and 0.25 * 1000 = 250.
    EXPECT_EQ(_manager->DecimaltoScreenRect({0.1f, 0.2f, 0.5f, 0.25f}), (engine::Rect{100, 200, 500, 250}));
    const engine::Rect info = _manager->_pMenuInfoDisplayArea();
    const engine::Rect padded = _manager->_pInfoTextDisplayArea();
    // The padding is 5 pixels on each side, so the size shrinks by twice that.
    EXPECT_FLOAT_EQ(padded.x, info.x + 5);
    EXPECT_FLOAT_EQ(padded.y, info.y + 5);
    EXPECT_FLOAT_EQ(padded.width, info.width - 10);
    EXPECT_FLOAT_EQ(padded.height, info.height - 10);
}

TEST_F(BraskDebugMenuManagerTests, GridCellsOnA1000By400ButtonArea) {
    Start(1000, 1000);
    const Page grid = PageWithButtons("GRID", 2);
    const Page column = PageWithButtons("COLUMN", 2, true);
    // Six columns have seven gaps: (1000 - 7 * 5) / 6 = 160.83. Four rows have five gaps: (400 - 5
    // * 5) / 4 = 93.75.
    EXPECT_NEAR(_manager->GetButtonWidth(grid.get()), 160.83f, 0.01f);
    EXPECT_FLOAT_EQ(_manager->GetButtonHeight(grid.get()), 93.75f);
    // Index 7 in six columns is column 1, row 1, so x = 5 + 160.83 + 5 and y = 5 + 93.75 + 5. The
    // position is relative to the button area, not to the screen.
    const engine::Rect cell = _manager->GetButtonPosition(7, grid.get());
    EXPECT_NEAR(cell.x, 170.83f, 0.01f);
    EXPECT_FLOAT_EQ(cell.y, 103.75f);
    EXPECT_EQ(_manager->GetButtonPosition(7, nullptr), cell) << "without a page: the grid's own columns";
    // In a single column the index is the row: y = 5 + 7 * (93.75 + 5) = 696.25, well below the
    // 400 pixel area. The width is the area less one gap on either side.
    const engine::Rect single = _manager->GetButtonPosition(7, column.get());
    EXPECT_FLOAT_EQ(single.width, 990.0f);
    EXPECT_FLOAT_EQ(single.x, 5.0f);
    EXPECT_FLOAT_EQ(single.y, 696.25f);
}

TEST_F(BraskDebugMenuManagerTests, AShortPageDrawsGreyedEmptyCellsAndALongOneScrolls) {
    Start(1000, 1000);
    const Page shortPage = PageWithButtons("SHORT", 2);  // 3 buttons with the back button
    _manager->NavigateTo(shortPage);
    // Drops whatever was recorded earlier, so the counts below belong to this one DrawPage().
    _engine->GetGui().Clear();
    shortPage->DrawPage();
    std::vector<const engine::GuiDrawCall*> buttons = Calls(Kind::Button);
    // The grid is filled up to 6 * 4 = 24 cells. Three are real buttons, and the other 21 are
    // drawn disabled at half opacity.
    ASSERT_EQ(buttons.size(), 24U);
    int greyed = 0;
    for (const engine::GuiDrawCall* button : buttons) {
        if (!button->enabled) {
            ++greyed;
            EXPECT_FLOAT_EQ(button->color.a, 0.5f);
            EXPECT_EQ(button->text, "");
        }
    }
    EXPECT_EQ(greyed, 21);
    // Enabled state and colour belong to the whole GUI. If the page did not put them back after
    // its empty cells, whatever is drawn next would be greyed and dead to input too.
    EXPECT_TRUE(_engine->GetGui().enabled) << "input is restored";
    EXPECT_FLOAT_EQ(_engine->GetGui().color.a, 1.0f);

    // 30 buttons exceed the 24 cells, so no filler is drawn and the content grows to five rows: 4
    // * 98.75 + 93.75 = 488.75 pixels in an area of 400. The width gives up room for the vertical
    // scroll bar and a gap: 990 - (26 + 5) = 959.
    const Page longPage = PageWithButtons("LONG", 29);  // 30 buttons
    _manager->NavigateTo(longPage);
    _engine->GetGui().Clear();
    longPage->DrawPage();
    buttons = Calls(Kind::Button);
    EXPECT_EQ(buttons.size(), 30U) << "no empty cells";
    const engine::Rect content = longPage->_pButtonRect();
    EXPECT_FLOAT_EQ(content.y, 5.0f);
    EXPECT_FLOAT_EQ(content.height, 4 * (93.75f + 5) + 93.75f) << "five rows";
    EXPECT_FLOAT_EQ(content.width, 990.0f - (_manager->_pScrollBarWidth() + 5.0f));
}

TEST_F(BraskDebugMenuManagerTests, APageDrawsItsTitleButtonsAndTextAndAPressRunsTheButton) {
    Start(1000, 1000);
    const Page page = PageWithButtons("PAGE", 0);
    int presses = 0;
    // The label reports the number of presses at the moment it is read, which tells a label read
    // before the press from one read after it.
    auto button = std::make_shared<BraskDebugMenuButton>(
        *page, BraskDebugMenu::DTextFunction([&presses] { return "pressed " + std::to_string(presses); }),
        BraskDebugMenuButton::Action([&presses] { ++presses; }));
    page->AddButton(button);
    page->AddInfoTextFunction([] { return std::string("line one\n\rline two"); }, false);
    _manager->NavigateTo(page);

    // Index 1 is the added button; index 0 is the back button.
    const engine::Rect cell = _manager->GetButtonPosition(1, page.get());
    const engine::Rect area = _manager->_pMenuButtonArea();
    _engine->GetGui().Clear();
    // The press is queued before drawing because buttons test for it while they are drawn. Cell
    // positions are relative to the button area, so the area's corner is added. The cell appears
    // slightly nearer to that corner, as the check of screenRect shows, and the point still falls
    // inside it.
    _engine->GetGui().Press({area.x + cell.x + 1, area.y + cell.y + 1});
    page->DrawPage();
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(button->_buttonText, "pressed 1") << "the label is read again after the press";

    // Labels come in drawing order: the title, the buttons by index, and the info text last.
    const std::vector<const engine::GuiDrawCall*> labels = Calls(Kind::Label);
    ASSERT_GE(labels.size(), 4U);
    EXPECT_EQ(labels[0]->text, "PAGE");
    EXPECT_EQ(labels[0]->rect, _manager->_pMenuTitleArea());
    EXPECT_EQ(labels[0]->fontSize, _manager->_pTitleTextStyle().fontSize);
    EXPECT_EQ(labels[1]->text, "...");
    EXPECT_EQ(labels[2]->text, "pressed 1");
    // Cells are in the grid's content, whose corner the scroll view shows at the area's corner.
    const engine::Rect content = page->_pButtonRect();
    EXPECT_EQ(labels[2]->screenRect,
              (engine::Rect{area.x + cell.x - content.x, area.y + cell.y - content.y, cell.width, cell.height}));
    EXPECT_EQ(labels.back()->text, "line one\n\rline two");
    const engine::Vector2 size = _manager->_pInfoTextStyle().CalcSize("line one\n\rline two");
    // The content rectangle starts at the padded info area and takes the measured size of the
    // text, with one extra pixel of width.
    EXPECT_EQ(page->_pTextContentRect(), (engine::Rect{_manager->_pInfoTextDisplayArea().x,
                                                       _manager->_pInfoTextDisplayArea().y, size.x + 1, size.y}));
    EXPECT_EQ(Calls(Kind::BeginArea).front()->rect, _manager->_pInfoTextDisplayArea());
}

TEST_F(BraskDebugMenuManagerTests, APageWithoutTextIsSizedToItsAreaAndDrawsItsAreaCallback) {
    Start(1000, 1000);
    const Page page = PageWithButtons("AREA", 0);
    std::vector<engine::Rect> drawn;
    page->AddInfoAreaFunction(
        [&drawn](const engine::Rect& infoAreaRect, const engine::GuiStyle&) { drawn.push_back(infoAreaRect); });
    _manager->NavigateTo(page);
    // With no text to measure, the content is the padded area less the scroll bar and a gap of 5.
    // NavigateTo() has already worked this out, since it is checked before the draw. The callback
    // gets the same rectangle, once per DrawPage().
    engine::Rect expected = _manager->_pInfoTextDisplayArea();
    expected.width -= _manager->_pScrollBarWidth() + 5;
    EXPECT_EQ(page->_pTextContentRect(), expected);
    page->DrawPage();
    EXPECT_EQ(drawn, (std::vector<engine::Rect>{expected}));
}

TEST_F(BraskDebugMenuManagerTests, NothingDrawsOrOpensTheMenuInANormalRun) {
    Start(1000, 1000);
    // The key satisfies the launch check, yet the manager's own frame does not act on it, so the
    // menu stays closed.
    _engine->GetInput().SetKey(engine::KeyCode::F12, true);
    _engine->Step();
    EXPECT_FALSE(_manager->_pIsShowing());
    EXPECT_TRUE(_manager->IsMenuLaunchInputHeld_Keyboard()) << "the check exists without a caller";
    // Even after a direct OnShow(), stepping records no draw calls. That is why the tests above
    // call DrawPage() on the page themselves.
    _manager->OnShow();
    _engine->Step();
    EXPECT_TRUE(_engine->GetGui().DrawCalls().empty()) << "the GUI step of the manager is empty";
}

TEST_F(BraskDebugMenuManagerTests, TheLaunchChecksReadKeysTouchesAndGravity) {
    Start(1000, 1000);
    EXPECT_FALSE(_manager->IsMenuLaunchInputHeld_Keyboard());
    for (int finger = 0; finger < 3; ++finger) _engine->GetInput().SetTouch(finger, {10.0f * finger, 10});
    // Touches are set for the next frame's input, so a step comes between setting and checking
    // them.
    _engine->Step();
    EXPECT_TRUE(_manager->IsMenuLaunchInputHeld_TouchScreen());
    _engine->GetInput().SetTouch(3, {40, 10});
    _engine->Step();
    EXPECT_FALSE(_manager->IsMenuLaunchInputHeld_TouchScreen()) << "exactly three";

    engine::DeviceState& device = _engine->GetDevice();
    // Two conditions must hold together: the gyroscope is on, and gravity along z is above a
    // limit. 0.9 passes and 0.866 does not. Device values are read directly, so no step is needed
    // here.
    device.SetGravity({0, 0, 0.9f});
    EXPECT_FALSE(_manager->IsMenuLaunchInputHeld_AppleTV()) << "the gyroscope is off";
    device.SetGyroEnabled(true);
    EXPECT_TRUE(_manager->IsMenuLaunchInputHeld_AppleTV());
    device.SetGravity({0, 0, 0.866f});
    EXPECT_FALSE(_manager->IsMenuLaunchInputHeld_AppleTV());
    // The temporary page lives until the end of the full expression, so the button's reference to
    // it is valid throughout the call.
    EXPECT_FALSE(_manager->IsDpadUIButtonPressed(*std::make_shared<BraskDebugMenuButton>(
        *PageWithButtons("X", 0), std::string("b"), BraskDebugMenuButton::Action{})));
}

TEST_F(BraskDebugMenuManagerTests, InitialisingMakesTheMainPageTheFontAndTheBlackPixel) {
    Start(1000, 1000);
    ASSERT_NE(_manager->_pMainMenu(), nullptr);
    EXPECT_EQ(_manager->_pMainMenu()->_debugMenuName, "MAIN DEBUG MENU");
    // The main page is kept out of the root registry, from which its own entries are made;
    // otherwise it would list itself.
    EXPECT_FALSE(BraskDebugMenuManager::HasRootDebugMenu("MAIN DEBUG MENU"));
    ASSERT_NE(_manager->_pMonoSpaceFont(), nullptr);
    EXPECT_EQ(_manager->_pMonoSpaceFont()->Name(), "Droid Sans Mono");
    EXPECT_EQ(_manager->_pInfoTextStyle().font, _manager->_pMonoSpaceFont());
    ASSERT_NE(_manager->_pBlackPixel(), nullptr);
    EXPECT_EQ(_manager->_pBlackPixel()->Width(), 1);
    EXPECT_EQ(_manager->_pBlackPixel()->GetPixel(0, 0), engine::Color::BLACK);
    EXPECT_TRUE(_manager->_pBlackPixel()->IsApplied());

    // Without the diagnostics' pages an opening lists the root pages on a plain main page.
    BraskDebugMenuManager::RegisterRootDebugMenu(PageWithButtons("ROOT", 0));
    // The root page was registered after the manager had initialised, so the list must be built at
    // the opening. The back button stays in front of it.
    _manager->OnShow();
    std::vector<std::string> labels;
    for (const auto& button : _manager->_pMainMenu()->_pButtons()) labels.push_back(button->_buttonText);
    EXPECT_EQ(labels, (std::vector<std::string>{"...", "ROOT"}));
}

TEST_F(BraskDebugMenuManagerTests, AGridSizeFromTheSceneOutsideItsRangeIsRefused) {
    // Start() is not used, because the bad values have to be in place before the first frame.
    engine::Screen::SetResolution(1000, 1000);
    _manager = engine::GameObject::Create("DebugMenu").AddComponent<BraskDebugMenuManager>();
    // The spelling must match the manager's field, since it is looked up by this string.
    Set("_buttonColoumns", engine::ValueRef::Copy(0));
    Set("_buttonRows", engine::ValueRef::Copy(-3));
    Set("_virtualScreenHeight", engine::ValueRef::Copy(0.0f));
    _engine->Step();
    // The refused values give way to 6 columns, 4 rows and a height of 768, with one warning for
    // each. The height is a divisor in the scale, so 0 could not be used: 1000 / 768 * 20 = 26.04,
    // cut to 26.
    EXPECT_EQ(_manager->_pButtonColumnCountDefault(), 6);
    EXPECT_EQ(_manager->_pButtonRowCountDefault(), 4);
    EXPECT_FLOAT_EQ(_manager->_pScrollBarWidth(), std::floor(1000.0f / 768.0f * 20.0f));
    EXPECT_EQ(_log.CountOfType(engine::LogType::Warning), 3U);
}

TEST_F(BraskDebugMenuManagerTests, GoingBackFromTheLastPageLeavesTheStackEmpty) {
    Start(1000, 1000);
    const Page page = PageWithButtons("ONLY", 0);
    _manager->NavigateTo(page);
    EXPECT_EQ(page->_pMenuDepth(), 0);
    _manager->NavigateToPrevious();
    EXPECT_FALSE(page->_pIsShowing());
    // -1 is the depth of a page that is not on the stack; the first page on it has depth 0.
    EXPECT_EQ(page->_pMenuDepth(), -1);
    EXPECT_FALSE(_manager->_pIsShowing());
    // Going back on an empty stack changes nothing, so callers need not check first.
    _manager->NavigateToPrevious();
    EXPECT_FALSE(_manager->_pIsShowing());
}

}  // namespace
