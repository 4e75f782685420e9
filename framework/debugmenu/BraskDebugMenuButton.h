#pragma once

#include "framework/debugmenu/BraskDebugMenu.h"
#include "framework/input/DpadUI.h"

#include "engine/core/Delegate.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

#include <memory>
#include <string>
#include <string_view>

// A button of a debug-menu page: a fixed label, a label read from a provider, or the name of a page
// that a press opens. A button is made for a page (which issues its id) and added to it by the caller.
//   page->AddButton(std::make_shared<BraskDebugMenuButton>(*page, "Reset State", [this] { Clear(); }));
//   page->AddButton(std::make_shared<BraskDebugMenuButton>(*page, languagesPage));
class BraskDebugMenuButton : public BraskDebugMenu::IDpadUIButton,
                             public BraskEngine::DpadUI::IElement,
                             public std::enable_shared_from_this<BraskDebugMenuButton> {
public:
    using DTextFunction = BraskDebugMenu::DTextFunction;
    using Action = engine::Delegate<void()>;

    static constexpr const char* TYPE_NAME = "BraskDebugMenuButton";

    // A part of a button that directional navigation can focus on its own.
    class DpadUINestedButton : public BraskDebugMenu::IDpadUIButton, public BraskEngine::DpadUI::IElement {
    public:
        DpadUINestedButton(BraskDebugMenuButton& parentButton, std::string_view nestedButtonId);

        BraskDebugMenu* _pMenu() const override { return _parentButton._pMenu(); }
        const std::string& _pButtonId() const override { return _buttonId; }
        void SetRect(const engine::Rect& rect) override { _rect = rect; }

        BraskEngine::DpadUI::IScreen* _pScreen() override { return _parentButton._pMenu(); }
        engine::Rect _pRect() const override { return _rect; }
        int _pDepth() const override { return 0; }
        bool _pIsVisible() const override { return true; }
        void RefreshRect() override {}
        void OnGainedFocus() override {}
        void OnLostFocus() override {}

    private:
        BraskDebugMenuButton& _parentButton;
        std::string _buttonId;
        engine::Rect _rect;
    };

    // A fixed label; a press runs `onPress`.
    BraskDebugMenuButton(BraskDebugMenu& parentMenu, std::string buttonText, Action onPress);
    // A label read from `getButtonText` when the page is shown and after each press.
    BraskDebugMenuButton(BraskDebugMenu& parentMenu, DTextFunction getButtonText, Action onPress);
    // The target page's name (as it is now) as the label; a press opens that page.
    BraskDebugMenuButton(BraskDebugMenu& parentMenu, std::shared_ptr<BraskDebugMenu> navigateToOnPress);
    BraskDebugMenuButton(const BraskDebugMenuButton&) = delete;
    BraskDebugMenuButton& operator=(const BraskDebugMenuButton&) = delete;
    ~BraskDebugMenuButton() override = default;

    std::string _buttonText;
    DTextFunction _getButtonText;
    Action _onPress;
    std::shared_ptr<BraskDebugMenu> _navigateToOnPress;

    // "<id> [BraskDebugMenuButton]".
    virtual std::string ToString() const;

    // IDpadUIButton. The page the button was made for is not owned: it outlives its buttons.
    BraskDebugMenu* _pMenu() const override { return &_parentMenu; }
    const std::string& _pButtonId() const override { return _buttonId; }
    void SetRect(const engine::Rect& rect) override { _buttonRect = rect; }

    // DpadUI::IElement.
    BraskEngine::DpadUI::IScreen* _pScreen() override { return &_parentMenu; }
    engine::Rect _pRect() const override { return _buttonRect; }
    int _pDepth() const override { return 0; }
    bool _pIsVisible() const override { return true; }
    void RefreshRect() override {}
    void OnGainedFocus() override {}
    void OnLostFocus() override {}

    // The page is being shown: the label is read again.
    virtual void OnShow();
    void RefreshButtonText();
    // A press: the action, or else opening the target page; then the label is read again.
    void Press();
    // Draws the button in the cell of its index on the page; the menu's drawing layer draws it.
    virtual void DrawButton(int buttonIndex);

private:
    explicit BraskDebugMenuButton(BraskDebugMenu& parentMenu);

    BraskDebugMenu& _parentMenu;
    std::string _buttonId;
    engine::Rect _buttonRect;
    [[maybe_unused]] engine::Vector2 _lastTopLeft;
};
