/*
 * Builds a menu button in one of three forms and turns a press into its effect. DrawButton takes
 * the cell from the manager, feeds GUI clicks into Press, and Press runs the action or asks the
 * manager to open the target page. Label text is cached in _buttonText and re-read from the
 * provider when the page is shown and after a press, not on every draw.
 */
#include "framework/debugmenu/BraskDebugMenuButton.h"

#include "framework/debugmenu/BraskDebugMenuManager.h"

#include "engine/gui/Gui.h"

#include <utility>

// The three public constructors delegate here, so a button draws exactly one id from its page
// whatever its form.
BraskDebugMenuButton::BraskDebugMenuButton(BraskDebugMenu& parentMenu)
    : _parentMenu(parentMenu), _buttonId(parentMenu.GenerateButtonId()) {}

BraskDebugMenuButton::BraskDebugMenuButton(BraskDebugMenu& parentMenu, std::string buttonText, Action onPress)
    : BraskDebugMenuButton(parentMenu) {
    _buttonText = std::move(buttonText);
    _onPress = std::move(onPress);
}

BraskDebugMenuButton::BraskDebugMenuButton(BraskDebugMenu& parentMenu, DTextFunction getButtonText, Action onPress)
    : BraskDebugMenuButton(parentMenu) {
    _getButtonText = std::move(getButtonText);
    _onPress = std::move(onPress);
}

BraskDebugMenuButton::BraskDebugMenuButton(BraskDebugMenu& parentMenu,
                                           std::shared_ptr<BraskDebugMenu> navigateToOnPress)
    : BraskDebugMenuButton(parentMenu) {
    // The name must be copied before the next line moves the pointer away. A null page leaves the
    // label empty and gives the press nothing to open.
    if (navigateToOnPress) _buttonText = navigateToOnPress->_debugMenuName;
    _navigateToOnPress = std::move(navigateToOnPress);
}

std::string BraskDebugMenuButton::ToString() const { return _buttonId + " [" + TYPE_NAME + "]"; }

void BraskDebugMenuButton::OnShow() { RefreshButtonText(); }

void BraskDebugMenuButton::RefreshButtonText() {
    // Without a provider the present label stays, so fixed labels and page names survive each
    // refresh.
    if (_getButtonText) _buttonText = _getButtonText();
}

void BraskDebugMenuButton::Press() {
    // The action may take the button or its page off the menu: both live until the press is over.
    const std::shared_ptr<BraskDebugMenuButton> self = weak_from_this().lock();
    const std::shared_ptr<BraskDebugMenu> page = _parentMenu.weak_from_this().lock();
    if (_onPress) {
        // An action takes precedence: a button holding both an action and a target page never
        // navigates.
        _onPress();
    } else if (_navigateToOnPress) {
        if (BraskDebugMenuManager* manager = BraskDebugMenuManager::_pInstance())
            manager->NavigateTo(_navigateToOnPress);
    }
    RefreshButtonText();
}

void BraskDebugMenuButton::DrawButton(int buttonIndex) {
    const BraskDebugMenuManager* manager = BraskDebugMenuManager::_pInstance();
    if (manager == nullptr) return;
    const engine::Rect cell = manager->GetButtonPosition(buttonIndex, &_parentMenu);
    // The press may take the button off its page: it lives until its label is drawn.
    const std::shared_ptr<BraskDebugMenuButton> self = weak_from_this().lock();
    if (engine::Gui::Button(cell, std::string())) Press();
    // Drawn after the press, over a button with no text of its own, so a label changed by Press
    // already appears in this same draw.
    engine::Gui::Label(cell, _buttonText, manager->_pButtonTextStyle());
}

BraskDebugMenuButton::DpadUINestedButton::DpadUINestedButton(BraskDebugMenuButton& parentButton,
                                                             std::string_view nestedButtonId)
    : _parentButton(parentButton), _buttonId(parentButton._pButtonId() + "_" + std::string(nestedButtonId)) {}
