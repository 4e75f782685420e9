/*
 * Holds the content of one debug page and draws it, while BraskDebugMenuManager supplies areas,
 * styles and layout. Text travels from the provider through RefreshText into `_debugText`, which
 * drawing then shows. Show lays the page out and lets the buttons read their labels before it
 * announces the page. Without a manager the layout and drawing steps are skipped, so a page can be
 * filled before one exists.
 */
#include "framework/debugmenu/BraskDebugMenu.h"

#include "framework/debugmenu/BraskDebugMenuButton.h"
#include "framework/debugmenu/BraskDebugMenuManager.h"

#include "engine/gui/Gui.h"

#include <algorithm>
#include <utility>

BraskDebugMenu::BraskDebugMenu(std::string menuName, bool continuouslyRefreshInfoText)
    : _debugMenuName(std::move(menuName)), _continuouslyRefreshInfoText(continuouslyRefreshInfoText) {
    AddBackButton();
}

BraskDebugMenu::~BraskDebugMenu() = default;

void BraskDebugMenu::AddBackButton() {
    // The label is a function, so an override text set after construction can still be picked up.
    AddButton(std::make_shared<BraskDebugMenuButton>(*this, DTextFunction([this] { return _pBackButtonText(); }),
                                                     &BraskDebugMenuManager::NavigateBack));
}

std::string BraskDebugMenu::_pBackButtonText() const {
    if (_overrideBackButtonText && !_overrideBackButtonText->empty()) return *_overrideBackButtonText;
    return BACK_BUTTON_TEXT_DEFAULT;
}

void BraskDebugMenu::AddButton(std::shared_ptr<BraskDebugMenuButton> newButton) {
    if (!newButton ||
        std::find(_debugMenuButtons.begin(), _debugMenuButtons.end(), newButton) != _debugMenuButtons.end()) {
        return;
    }
    // Taken before the move, which leaves `newButton` null; the list then keeps the button alive.
    BraskDebugMenuButton& button = *newButton;
    _debugMenuButtons.push_back(std::move(newButton));
    RefreshButtonRect();
    if (_isShowing) button.OnShow();
}

void BraskDebugMenu::RemoveButton(const std::shared_ptr<BraskDebugMenuButton>& button) {
    const auto found = std::find(_debugMenuButtons.begin(), _debugMenuButtons.end(), button);
    if (found == _debugMenuButtons.end()) return;
    _debugMenuButtons.erase(found);
    RefreshButtonRect();
}

// Each removal gets its own copy of the pointer, because a reference into the list would change
// under RemoveButton as it erases.
void BraskDebugMenu::RemoveAllButtons() {
    while (!_debugMenuButtons.empty()) RemoveButton(std::shared_ptr<BraskDebugMenuButton>(_debugMenuButtons.back()));
    AddBackButton();
}

std::shared_ptr<BraskDebugMenuButton> BraskDebugMenu::FindButtonByNavigateTo(
    const BraskDebugMenu* navigateToMenu) const {
    const auto found =
        std::find_if(_debugMenuButtons.begin(), _debugMenuButtons.end(), [navigateToMenu](const auto& button) {
            return button && button->_navigateToOnPress && button->_navigateToOnPress.get() == navigateToMenu;
        });
    return found != _debugMenuButtons.end() ? *found : nullptr;
}

void BraskDebugMenu::AddInfoTextFunction(DTextFunction textAreaFunction, bool addTextRefreshButton) {
    _refreshTextAreaFunction = std::move(textAreaFunction);
    if (!addTextRefreshButton) return;
    AddButton(std::make_shared<BraskDebugMenuButton>(*this, std::string(REFRESH_INFO_BUTTON_TEXT),
                                                     BraskDebugMenuButton::Action([this] { RefreshText(); })));
}

void BraskDebugMenu::AddInfoAreaFunction(DDrawInfoAreaGUI drawInfoAreaGUI) {
    _drawInfoAreaGUI = std::move(drawInfoAreaGUI);
}

void BraskDebugMenu::RefreshText() {
    if (_refreshTextAreaFunction) {
        _debugText = _refreshTextAreaFunction();
        // Nothing sets this back to false, so once a text was delivered, DrawInfoText prefers it
        // to the info area callback, even after the provider is removed.
        _hasTextDefined = true;
    }
    if (BraskDebugMenuManager* manager = BraskDebugMenuManager::_pInstance()) manager->LayOutInfoText(*this);
}

std::optional<std::string> BraskDebugMenu::_pInfoText() const {
    if (!_refreshTextAreaFunction) return std::nullopt;
    return _refreshTextAreaFunction();
}

// Puts a one-time provider in place, lets RefreshText store and size its text, then restores the
// real one. On a continuously refreshing page with a provider, the text is therefore drawn once
// before it is replaced.
void BraskDebugMenu::_pInfoText(const std::optional<std::string>& text) {
    DTextFunction previous = std::move(_refreshTextAreaFunction);
    _refreshTextAreaFunction = DTextFunction([shown = text.value_or(std::string())] { return shown; });
    RefreshText();
    _refreshTextAreaFunction = std::move(previous);
}

int BraskDebugMenu::_pColumnCount() const {
    if (_isSingleColumn) return 1;
    const BraskDebugMenuManager* manager = BraskDebugMenuManager::_pInstance();
    return manager != nullptr ? manager->_pButtonColumnCountDefault() : BraskDebugMenuManager::BUTTON_COLUMNS_DEFAULT;
}

int BraskDebugMenu::_pRowCount() const {
    const BraskDebugMenuManager* manager = BraskDebugMenuManager::_pInstance();
    return manager != nullptr ? manager->_pButtonRowCountDefault() : BraskDebugMenuManager::BUTTON_ROWS_DEFAULT;
}

std::string BraskDebugMenu::GenerateButtonId() {
    return _debugMenuName + "_Button_" + std::to_string(_buttonIdGenerator._pNew());
}

void BraskDebugMenu::Show(int menuDepth) {
    OnPreShow();
    // Set before the buttons are walked: a button that a label provider adds is missing from the
    // copy, but AddButton sees the flag and calls its OnShow. Buttons added in OnPreShow are
    // reached by the loop instead.
    _isShowing = true;
    RecalculateSizes();
    // A label provider may change the page's buttons: walk a copy.
    const std::vector<std::shared_ptr<BraskDebugMenuButton>> buttons = _debugMenuButtons;
    for (const auto& button : buttons) {
        if (button) button->OnShow();
    }
    // Label providers above still see the old depth; OnShown and the listeners see the new one.
    _menuDepth = menuDepth;
    OnShown();
    _onShown.Raise(*this);
}

void BraskDebugMenu::Hide() {
    // Both fields are reset first, so OnHidden and the listeners already find the page hidden.
    _isShowing = false;
    _menuDepth = -1;
    OnHidden();
    _onHidden.Raise(*this);
}

// Scrolling goes back to the start, so a page shown again does not open at its old position.
void BraskDebugMenu::RecalculateSizes() {
    _infoScrollPosition = engine::Vector2{};
    _buttonScrollPosition = engine::Vector2{};
    RefreshText();
    RefreshButtonRect();
}

void BraskDebugMenu::RefreshButtonRect() {
    if (BraskDebugMenuManager* manager = BraskDebugMenuManager::_pInstance()) manager->LayOutButtons(*this);
}

bool BraskDebugMenu::GetBlockingElementDepth(int& blockingElementDepth) const {
    blockingElementDepth = -1;
    return false;
}

void BraskDebugMenu::DrawPage() {
    if (const BraskDebugMenuManager* manager = BraskDebugMenuManager::_pInstance()) {
        engine::Gui::Label(manager->_pMenuTitleArea(), _debugMenuName, manager->_pTitleTextStyle());
    }
    DrawButtons();
    DrawInfoText();
    // Fetched after drawing, so text and size stay the same within one pass and the new text
    // appears at the next.
    if (_continuouslyRefreshInfoText) RefreshText();
}

void BraskDebugMenu::DrawButtons() {
    const BraskDebugMenuManager* manager = BraskDebugMenuManager::_pInstance();
    if (manager == nullptr) return;
    _buttonScrollPosition =
        engine::Gui::BeginScrollView(manager->_pMenuButtonArea(), _buttonScrollPosition, _buttonRect);
    // A press may change the page's buttons: draw a copy.
    const std::vector<std::shared_ptr<BraskDebugMenuButton>> buttons = _debugMenuButtons;
    for (size_t i = 0; i < buttons.size(); ++i) {
        if (buttons[i]) buttons[i]->DrawButton(static_cast<int>(i));
    }
    // Enabled flag and colour are shared GUI state: they are saved here and restored below, or
    // whatever is drawn next would be dimmed and disabled.
    const bool wasEnabled = engine::Gui::GetEnabled();
    const engine::Color colour = engine::Gui::GetColor();
    engine::Gui::SetEnabled(false);
    engine::Gui::SetColor({colour.r, colour.g, colour.b, 0.5f});
    // Fills the rest of the grid with dead cells: 5 buttons on 3 columns and 4 rows give cells 5
    // to 11. With 12 or more buttons the loop does not run.
    for (int cell = static_cast<int>(buttons.size()); cell < _pColumnCount() * _pRowCount(); ++cell) {
        engine::Gui::Button(manager->GetButtonPosition(cell, this), std::string());
    }
    engine::Gui::SetColor(colour);
    engine::Gui::SetEnabled(wasEnabled);
    engine::Gui::EndScrollView();
}

void BraskDebugMenu::DrawInfoText() {
    const BraskDebugMenuManager* manager = BraskDebugMenuManager::_pInstance();
    if (manager == nullptr) return;
    engine::GuiLayout::BeginArea(manager->_pInfoTextDisplayArea());
    _infoScrollPosition = engine::GuiLayout::BeginScrollView(_infoScrollPosition);
    // An empty text that was delivered still counts as defined and keeps the callback from
    // drawing.
    if (_hasTextDefined) {
        engine::GuiLayout::Label(_debugText, manager->_pInfoTextStyle(), _textContentRect.width,
                                 _textContentRect.height);
    } else if (_drawInfoAreaGUI) {
        _drawInfoAreaGUI(_textContentRect, manager->_pInfoTextStyle());
    }
    engine::GuiLayout::EndScrollView();
    engine::GuiLayout::EndArea();
}
