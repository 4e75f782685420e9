/*
 * Keeps a static registry of root debug pages and, through one claimed component, lays out the
 * menu and drives a stack of open pages. OnCreate claims the instance, then OnStart initialises
 * only the claimant: settings are checked, pages and drawing resources are made, and the first
 * layout runs. Layout turns screen fractions into pixel areas and scales fonts and scroll bars;
 * the cell and content calculations used by pages and buttons depend on those results. Navigation
 * pushes and pops shared pointers on the stack, so an open page stays alive while it is listed
 * there.
 */
#include "framework/debugmenu/BraskDebugMenuManager.h"

#include "framework/debugmenu/BraskDebugMenu.h"
#include "framework/debugmenu/BraskDebugMenuButton.h"
#include "framework/services/DebugMenuPages.h"
#include "framework/startup/RunStatics.h"
#include "framework/startup/SingleInstance.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/TypeBuilder.h"
#include "engine/gui/Font.h"
#include "engine/input/Input.h"
#include "engine/math/Color.h"
#include "engine/render/Texture.h"
#include "engine/ui/Screen.h"

#include <algorithm>
#include <cmath>
#include <utility>

engine::Ref<BraskDebugMenuManager> BraskDebugMenuManager::_instance;
// Shared ownership: a registered page lives at least until it is unregistered or the statics are
// reset, whether or not a manager exists.
std::vector<std::shared_ptr<BraskDebugMenu>> BraskDebugMenuManager::_rootMenus;
// The comma expression registers ResetStatics during static initialisation and then yields true;
// the constant exists to make that call happen.
const bool BraskDebugMenuManager::_resetRegistered =
    (BraskEngine::RunStatics::Register(&BraskDebugMenuManager::ResetStatics), true);

namespace {

// The z component of the gravity vector above which a device lies screen down.
constexpr float LAUNCH_GRAVITY_Z = 0.866f;
constexpr int LAUNCH_TOUCH_COUNT = 3;

engine::GuiStyle MakeStyle(const char* name, int fontSize, bool wordWrap) {
    engine::GuiStyle style{name};
    style.fontSize = fontSize;
    style.wordWrap = wordWrap;
    return style;
}

// A scene value that sizes the layout: refused (logged) outside its range, the default kept.
void CheckRange(int& value, int minimum, int maximum, int fallback, const char* name) {
    // Both bounds are accepted. With limits 1 to 64 and a fallback of 6, a column count of 64
    // stays, while 0 or 65 becomes 6.
    if (value >= minimum && value <= maximum) return;
    engine::Log::Warning(std::string(BraskDebugMenuManager::LOG_TAG) + name + " of " + std::to_string(value) +
                         " is outside " + std::to_string(minimum) + " .. " + std::to_string(maximum) + "; " +
                         std::to_string(fallback) + " is used");
    value = fallback;
}

}  // namespace

BraskDebugMenuManager::BraskDebugMenuManager()
    : _titleTextStyle(MakeStyle("DebugMenuTitle", TITLE_FONT_SIZE_DEFAULT, false)),
      _infoTextStyle(MakeStyle("DebugMenuInfo", INFO_FONT_SIZE_DEFAULT, true)),
      _buttonTextStyle(MakeStyle("DebugMenuButton", BUTTON_FONT_SIZE_DEFAULT, true)),
      _debugMenuSkin(std::make_shared<engine::GuiSkin>()) {}

void BraskDebugMenuManager::Describe(engine::TypeBuilder<BraskDebugMenuManager>& type) {
    // Values set through these fields replace the member defaults, which is why Initialise checks
    // the grid counts and the virtual height before using them.
    ENGINE_FIELD(type, _virtualScreenHeight);
    ENGINE_FIELD(type, _titleArea);
    ENGINE_FIELD(type, _infoDisplayArea);
    ENGINE_FIELD(type, _buttonArea);
    ENGINE_FIELD(type, _buttonColoumns);
    ENGINE_FIELD(type, _buttonRows);
    ENGINE_FIELD(type, _holdTimeToShowMenu);
    ENGINE_FIELD(type, _buttonSpacing);
    ENGINE_FIELD(type, _scrollBarWidth);
}

ENGINE_REGISTER_TYPE(BraskDebugMenuManager)

void BraskDebugMenuManager::ResetStatics() {
    _instance.Reset();
    _rootMenus.clear();
}

// ---- Registry ----------------------------------------------------------------------------------

void BraskDebugMenuManager::RegisterRootDebugMenu(std::shared_ptr<BraskDebugMenu> newRootMenu) {
    // Null is refused here, which lets the name searches below dereference every entry without a
    // check. Registering the same object again keeps its first place in the list.
    if (!newRootMenu || std::find(_rootMenus.begin(), _rootMenus.end(), newRootMenu) != _rootMenus.end()) return;
    _rootMenus.push_back(std::move(newRootMenu));
}

void BraskDebugMenuManager::UnregisterRootDebugMenu(std::string_view menuName) {
    const auto found = std::find_if(_rootMenus.begin(), _rootMenus.end(),
                                    [menuName](const auto& menu) { return menu->_debugMenuName == menuName; });
    // Only the first match goes. If two pages share a name, HasRootDebugMenu still answers true
    // after one removal.
    if (found != _rootMenus.end()) _rootMenus.erase(found);
}

void BraskDebugMenuManager::UnregisterRootDebugMenu(const std::shared_ptr<BraskDebugMenu>& rootMenu) {
    const auto found = std::find(_rootMenus.begin(), _rootMenus.end(), rootMenu);
    if (found != _rootMenus.end()) _rootMenus.erase(found);
}

bool BraskDebugMenuManager::HasRootDebugMenu(std::string_view menuName) {
    return std::any_of(_rootMenus.begin(), _rootMenus.end(),
                       [menuName](const auto& menu) { return menu->_debugMenuName == menuName; });
}

void BraskDebugMenuManager::NavigateBack() {
    if (BraskDebugMenuManager* manager = _pInstance()) manager->NavigateToPrevious();
}

// ---- Lifecycle ---------------------------------------------------------------------------------

void BraskDebugMenuManager::OnCreate() {
    // A component whose claim fails returns before its object is marked to survive scene loads.
    if (!BraskEngine::ClaimSingleInstance(_instance, *this, BraskEngine::SingleInstancePolicy::Framework(LOG_TAG))) {
        return;
    }
    engine::DontDestroyOnLoad(&GetGameObject());
}

void BraskDebugMenuManager::OnStart() {
    // A component that is not the claimed instance never builds pages or registers the built-in
    // ones, and _pIsInitialised stays false for it.
    if (_pInstance() == this) Initialise();
}

// Only the instance reference is handed over for release; the registered root pages stay for a
// later manager.
void BraskDebugMenuManager::OnRemove() { BraskEngine::ReleaseSingleInstance(_instance, *this); }

void BraskDebugMenuManager::Initialise() {
    // Must come before any layout: the grid counts are divisors in the cell calculations, so a
    // zero would break them.
    CheckRange(_buttonColoumns, 1, MAX_GRID_SIDE, BUTTON_COLUMNS_DEFAULT, "_buttonColoumns");
    CheckRange(_buttonRows, 1, MAX_GRID_SIDE, BUTTON_ROWS_DEFAULT, "_buttonRows");
    // Written as a negated comparison so that NaN is refused along with zero and negative heights;
    // the value is later a divisor.
    if (!(_virtualScreenHeight > 0.0f)) {
        engine::Log::Warning(std::string(LOG_TAG) + "_virtualScreenHeight must be above 0; 768 is used");
        _virtualScreenHeight = VIRTUAL_SCREEN_HEIGHT_DEFAULT;
    }
    // Uses the unscaled information font size, because the layout at the end of this method has
    // not yet changed the style.
    _monoSpaceFont = engine::Font::CreateDynamicFontFromOSFont(MONOSPACE_FONT_NAME, _infoTextStyle.fontSize);
    _infoTextStyle.font = _monoSpaceFont;
    _mainMenu = BraskEngine::DebugMenuPages::MakeMainMenu(MAIN_MENU_NAME);
    BraskEngine::DebugMenuPages::RegisterBuiltInPages();
    _blackPixel = std::make_shared<engine::Texture>("DebugMenuBlackPixel", 1, 1);
    _blackPixel->SetPixel(0, 0, engine::Color::BLACK);
    _blackPixel->Apply();
    // The base sizes are saved before the layout overwrites the styles' font sizes. Scaling always
    // starts from these copies, so repeating a layout would not compound the scale.
    _titleTextFontHeight = static_cast<float>(_titleTextStyle.fontSize);
    _infoTextFontHeight = static_cast<float>(_infoTextStyle.fontSize);
    _buttonTextFont = static_cast<float>(_buttonTextStyle.fontSize);
    _initialised = true;
    RecalculateMenuSizes();
}

// ---- Layout ------------------------------------------------------------------------------------

float BraskDebugMenuManager::_pVirtualSizeScale() const {
    return static_cast<float>(engine::Screen::Height()) / _virtualScreenHeight;
}

float BraskDebugMenuManager::_pScrollBarWidth() const {
    // At a screen height of 1080 with the defaults, 1080 / 768 x 20 is 28.125, which gives 28
    // pixels.
    return std::floor(static_cast<float>(engine::Screen::Height()) / _virtualScreenHeight * _scrollBarWidth);
}

engine::Rect BraskDebugMenuManager::DecimaltoScreenRect(const engine::Rect& decimalRect) const {
    const auto width = static_cast<float>(engine::Screen::Width());
    const auto height = static_cast<float>(engine::Screen::Height());
    return {decimalRect.x * width, decimalRect.y * height, decimalRect.width * width, decimalRect.height * height};
}

void BraskDebugMenuManager::RecalculateMenuSizes() {
    const auto screenWidth = static_cast<float>(engine::Screen::Width());
    const auto screenHeight = static_cast<float>(engine::Screen::Height());
    _menuTitleArea = DecimaltoScreenRect(_titleArea);
    _menuInfoDisplayArea = DecimaltoScreenRect(_infoDisplayArea);
    _menuButtonArea = DecimaltoScreenRect(_buttonArea);
    // Padding is taken from both sides, hence twice from each dimension. On a 1920 x 1080 screen
    // the default information area is 1920 x 561.6, leaving 1910 x 551.6 for text.
    _infoTextDisplayArea = {_menuInfoDisplayArea.x + TEXT_AREA_PADDING, _menuInfoDisplayArea.y + TEXT_AREA_PADDING,
                            _menuInfoDisplayArea.width - 2.0f * TEXT_AREA_PADDING,
                            _menuInfoDisplayArea.height - 2.0f * TEXT_AREA_PADDING};
    const float scale = screenHeight / _virtualScreenHeight;
    // Rounded down to whole sizes: at a height of 1080 the scale is 1.40625, so the default title
    // size of 28 becomes 39.
    _titleTextStyle.fontSize = static_cast<int>(std::floor(scale * _titleTextFontHeight));
    _infoTextStyle.fontSize = static_cast<int>(std::floor(scale * _infoTextFontHeight));
    _buttonTextStyle.fontSize = static_cast<int>(std::floor(scale * _buttonTextFont));
    const float scrollBar = _pScrollBarWidth();
    if (_debugMenuSkin) {
        engine::GuiSkin& skin = *_debugMenuSkin;
        skin.verticalScrollbar.fixedWidth = scrollBar;
        skin.verticalScrollbarThumb.fixedWidth = scrollBar;
        skin.horizontalScrollbar.fixedHeight = scrollBar;
        skin.horizontalScrollbarThumb.fixedHeight = scrollBar;
        skin.verticalSlider.fixedWidth = scrollBar;
        skin.verticalSliderThumb.fixedWidth = scrollBar;
        skin.horizontalSlider.fixedHeight = scrollBar;
        skin.horizontalSliderThumb.fixedHeight = scrollBar;
    }
    // A page's sizing may change the stack: walk a copy.
    const std::vector<std::shared_ptr<BraskDebugMenu>> open = _navigationStack;
    // Pages are sized only after the areas, fonts and scroll bars are set, since LayOutButtons and
    // LayOutInfoText read them.
    for (const std::shared_ptr<BraskDebugMenu>& page : open) page->RecalculateSizes();
    _lastScreenWidth = screenWidth;
    _lastScreenHeight = screenHeight;
}

float BraskDebugMenuManager::GetButtonWidth(const BraskDebugMenu* menu) const {
    const int columns = menu != nullptr ? menu->_pColumnCount() : _buttonColoumns;
    // There is a gap before each column and one after the last, so columns + 1 gaps. For a 1920
    // pixel area, 6 columns and a spacing of 5, a cell is (1920 - 35) / 6, about 314.17 wide.
    return (_menuButtonArea.width - _buttonSpacing * static_cast<float>(columns + 1)) / static_cast<float>(columns);
}

float BraskDebugMenuManager::GetButtonHeight(const BraskDebugMenu* menu) const {
    const int rows = menu != nullptr ? menu->_pRowCount() : _buttonRows;
    return (_menuButtonArea.height - _buttonSpacing * static_cast<float>(rows + 1)) / static_cast<float>(rows);
}

engine::Rect BraskDebugMenuManager::GetButtonPosition(int position, const BraskDebugMenu* menu) const {
    const int columns = menu != nullptr ? menu->_pColumnCount() : _buttonColoumns;
    const float width = GetButtonWidth(menu);
    const float height = GetButtonHeight(menu);
    // Cells fill row by row, counting from 0: with 6 columns, position 8 lands in column 2 of row
    // 1. Rows are not capped, so positions beyond the visible grid continue downwards.
    const int column = position % columns;
    const int row = position / columns;
    return {_buttonSpacing + (width + _buttonSpacing) * static_cast<float>(column),
            _buttonSpacing + (height + _buttonSpacing) * static_cast<float>(row), width, height};
}

void BraskDebugMenuManager::LayOutButtons(BraskDebugMenu& page) const {
    // An empty page is measured as if it had one button, which keeps the position count - 1 from
    // going negative.
    const int count = std::max(1, static_cast<int>(page._pButtons().size()));
    const int columns = page._pColumnCount();
    const engine::Rect first = GetButtonPosition(0, &page);
    const engine::Rect last = GetButtonPosition(count - 1, &page);
    // The right edge comes from the first row because the last row may be shorter. With 8 buttons
    // in 6 columns, position 5 sets the right edge and position 7 the bottom.
    const engine::Rect lastOfFirstRow = GetButtonPosition(std::min(count, columns) - 1, &page);
    engine::Rect content = engine::Rect::MinMaxRect(first.XMin(), first.YMin(), lastOfFirstRow.XMax(), last.YMax());
    content.width -= _pScrollBarWidth() + TEXT_AREA_PADDING;
    page._pButtonRect(content);
}

void BraskDebugMenuManager::LayOutInfoText(BraskDebugMenu& page) const {
    engine::Rect content = _infoTextDisplayArea;
    content.width -= _pScrollBarWidth() + TEXT_AREA_PADDING;
    // Defined text replaces the area-based size with its measured one, so content may be larger or
    // smaller than the visible area. Otherwise the content fills the area, less room for a scroll
    // bar.
    if (page._pHasTextDefined()) {
        const engine::Vector2 size = _infoTextStyle.CalcSize(page._pDebugText());
        content.width = size.x + 1.0f;
        content.height = size.y;
    }
    page._pTextContentRect(content);
}

// ---- Navigation --------------------------------------------------------------------------------

void BraskDebugMenuManager::NavigateTo(std::shared_ptr<BraskDebugMenu> newDebugMenu) {
    if (!newDebugMenu) return;
    // The reference is taken before the pointer is moved into the stack; afterwards newDebugMenu
    // is empty, while the page itself stays where it was.
    BraskDebugMenu& menu = *newDebugMenu;
    _navigationStack.push_back(std::move(newDebugMenu));
    ShowMenu(menu, false);
}

void BraskDebugMenuManager::NavigateToPrevious() {
    if (_navigationStack.empty()) return;
    // This copy keeps the page alive after the pop removes the stack's own reference. Hide runs
    // while the page is still listed.
    const std::shared_ptr<BraskDebugMenu> top = _navigationStack.back();
    top->Hide();
    _navigationStack.pop_back();
    // The temporary pointer holds the page until Show returns, even if showing it changes the
    // stack. ExitAllMenus goes through here too, so each lower page is shown again before its turn
    // to be hidden.
    if (!_navigationStack.empty()) ShowMenu(*std::shared_ptr<BraskDebugMenu>(_navigationStack.back()), true);
}

void BraskDebugMenuManager::ExitAllMenus() {
    while (!_navigationStack.empty()) NavigateToPrevious();
}

void BraskDebugMenuManager::ShowMenu(BraskDebugMenu& menu, bool) {
    // The page's index in the stack is passed to Show: with three pages open, the top one gets 2.
    // A page opened twice gets the index of its lowest entry.
    const auto first = std::find_if(_navigationStack.begin(), _navigationStack.end(),
                                    [&menu](const auto& open) { return open.get() == &menu; });
    menu.Show(static_cast<int>(first - _navigationStack.begin()));
}

void BraskDebugMenuManager::HideMenu(BraskDebugMenu& menu, bool isNavigateBack) {
    if (isNavigateBack) menu.Hide();
}

void BraskDebugMenuManager::OnShow() {
    // Before Initialise there is no main page, so opening does nothing.
    if (!_mainMenu) return;
    // The main page is rebuilt on each opening, before it is pushed and shown.
    BraskEngine::DebugMenuPages::RebuildMainMenu(*_mainMenu);
    NavigateTo(_mainMenu);
}

// ---- Inputs ------------------------------------------------------------------------------------

bool BraskDebugMenuManager::IsMenuLaunchInputHeld_Keyboard() const {
    return engine::Input::GetKey(engine::KeyCode::F12);
}

bool BraskDebugMenuManager::IsMenuLaunchInputHeld_TouchScreen() const {
    // The count must match exactly: a fourth finger ends the hold just as lifting one does.
    return engine::Input::TouchCount() == LAUNCH_TOUCH_COUNT;
}

bool BraskDebugMenuManager::IsMenuLaunchInputHeld_AppleTV() const {
    const engine::Gyroscope gyro = engine::Input::Gyro();
    // With the gyroscope disabled the answer is false, whatever gravity reading it holds.
    return gyro.enabled && gyro.gravity.z > LAUNCH_GRAVITY_Z;
}

// Answers false for every button, so directional navigation never reports a press through the
// manager.
bool BraskDebugMenuManager::IsDpadUIButtonPressed(const BraskDebugMenuButton&) const { return false; }

void BraskDebugMenuManager::OnRenderDpadUIButton(const BraskDebugMenuButton&, const engine::Rect&) {}

void BraskDebugMenuManager::OnDpadUIButtonsChanged(const BraskDebugMenu&) {}
