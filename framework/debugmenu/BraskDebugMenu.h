#pragma once

#include "framework/input/DpadUI.h"
#include "utilities/collections/SimpleIntegerIdGenerator.h"

#include "engine/core/Delegate.h"
#include "engine/core/Event.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {
struct GuiStyle;
}

class BraskDebugMenuButton;

// A page of the in-game debug menu: a title, a grid of buttons (the first is the back button) and an
// information text that a provider function delivers. Any library builds its pages, fills them and
// registers them as root pages with BraskDebugMenuManager; building and registering work whether or
// not a menu manager exists. Pages are shared (std::shared_ptr) and own their buttons.
//   auto page = std::make_shared<BraskDebugMenu>("REMOTE CONFIG");
//   page->AddInfoTextFunction([] { return Describe(); });
//   page->AddButton(std::make_shared<BraskDebugMenuButton>(*page, "Reset", Reset));
//   BraskDebugMenuManager::RegisterRootDebugMenu(page);
class BraskDebugMenu : public BraskEngine::DpadUI::IScreen, public std::enable_shared_from_this<BraskDebugMenu> {
public:
    using DTextFunction = engine::Delegate<std::string()>;
    // Draws the information area of a page that has no text: the area's rectangle and the text style
    // of the information text.
    using DDrawInfoAreaGUI = engine::Delegate<void(const engine::Rect& infoAreaRect, const engine::GuiStyle& guiStyle)>;

    // What directional navigation sees of a page's buttons.
    class IDpadUIButton {
    public:
        virtual ~IDpadUIButton() = default;
        virtual BraskDebugMenu* _pMenu() const = 0;
        virtual const std::string& _pButtonId() const = 0;
        virtual void SetRect(const engine::Rect& rect) = 0;
    };

    // Text lines of the pages end with a line feed followed by a carriage return.
    static constexpr const char* NEW_LINE = "\n\r";
    static constexpr const char* TAB = "\t";
    static constexpr const char* DOUBLE_TAB = "\t\t";
    static constexpr const char* BACK_BUTTON_TEXT_DEFAULT = "...";
    static constexpr const char* REFRESH_INFO_BUTTON_TEXT = "Refresh Info";

    // With `continuouslyRefreshInfoText` the information text is fetched again every time the page is
    // drawn. The page starts with its back button.
    explicit BraskDebugMenu(std::string menuName, bool continuouslyRefreshInfoText = false);
    BraskDebugMenu(const BraskDebugMenu&) = delete;
    BraskDebugMenu& operator=(const BraskDebugMenu&) = delete;
    ~BraskDebugMenu() override;

    // The page's title, and the name by which the registry finds it.
    std::string _debugMenuName;

    // Appends the button unless the same button is on the page already; on a showing page the button
    // reads its label at once.
    void AddButton(std::shared_ptr<BraskDebugMenuButton> newButton);
    void RemoveButton(const std::shared_ptr<BraskDebugMenuButton>& button);
    // Removes every button, the last first, and adds a new back button (its id continues the numbering).
    void RemoveAllButtons();
    // The first button that opens that page, or null.
    std::shared_ptr<BraskDebugMenuButton> FindButtonByNavigateTo(const BraskDebugMenu* navigateToMenu) const;
    const std::vector<std::shared_ptr<BraskDebugMenuButton>>& _pButtons() const { return _debugMenuButtons; }

    // Replaces the text provider (an empty one removes it) and fetches nothing; with the flag it also
    // adds a button "Refresh Info" that re-reads the text (one more such button per call).
    void AddInfoTextFunction(DTextFunction textAreaFunction, bool addTextRefreshButton = true);
    void AddInfoAreaFunction(DDrawInfoAreaGUI drawInfoAreaGUI);
    const DDrawInfoAreaGUI& _pDrawInfoAreaGUI() const { return _drawInfoAreaGUI; }

    // Fetches the text from the provider, when one is set, and sizes it while a menu manager exists.
    // Other libraries bind it to their change events so that the page follows their state.
    virtual void RefreshText();
    // The provider's current text, or none without a provider (not the text last fetched).
    std::optional<std::string> _pInfoText() const;
    // Shows the given text once: it stays until the next refresh that finds a provider; none shows an
    // empty text.
    void _pInfoText(const std::optional<std::string>& text);
    // The text last fetched, and whether a provider has delivered one.
    const std::string& _pDebugText() const { return _debugText; }
    bool _pHasTextDefined() const { return _hasTextDefined; }

    bool _pIsSingleColumn() const { return _isSingleColumn; }
    void _pIsSingleColumn(bool singleColumn) { _isSingleColumn = singleColumn; }
    bool _pContinuouslyRefreshInfoText() const { return _continuouslyRefreshInfoText; }
    void _pContinuouslyRefreshInfoText(bool refresh) { _continuouslyRefreshInfoText = refresh; }
    const std::optional<std::string>& _pOverrideBackButtonText() const { return _overrideBackButtonText; }
    void _pOverrideBackButtonText(std::optional<std::string> text) { _overrideBackButtonText = std::move(text); }
    bool _pIsShowing() const { return _isShowing; }
    // The page's place on the menu's navigation stack while shown, -1 otherwise.
    int _pMenuDepth() const { return _menuDepth; }
    // 1 for a single-column page, else the menu's column count; the menu's row count.
    int _pColumnCount() const;
    int _pRowCount() const;

    engine::Event<BraskDebugMenu&>& _pOnShown() { return _onShown; }
    engine::Event<BraskDebugMenu&>& _pOnHidden() { return _onHidden; }

    // The page's name, "_Button_" and the next number of the page's id generator.
    std::string GenerateButtonId();

    // Showing and hiding, as the menu manager navigates.
    void Show(int menuDepth);
    void Hide();

    // Layout state that the menu's drawing keeps on the page.
    const engine::Rect& _pTextContentRect() const { return _textContentRect; }
    void _pTextContentRect(const engine::Rect& rect) { _textContentRect = rect; }
    const engine::Rect& _pButtonRect() const { return _buttonRect; }
    void _pButtonRect(const engine::Rect& rect) { _buttonRect = rect; }
    engine::Vector2& _pInfoScrollPosition() { return _infoScrollPosition; }
    engine::Vector2& _pButtonScrollPosition() { return _buttonScrollPosition; }

    // DpadUI::IScreen: a page has no focusable elements of its own, blocks what lies behind it and
    // scrolls vertically.
    int _pElementCount() const override { return 0; }
    BraskEngine::DpadUI::IElement* GetElement(int) override { return nullptr; }
    BraskEngine::DpadUI::IElement* _pInitialFocusElement() override { return nullptr; }
    int _pDepth() const override { return _menuDepth; }
    bool _pIsBlocking() const override { return true; }
    bool _pIsScrollingHorizontal() const override { return false; }
    bool _pIsScrollingVertical() const override { return true; }
    bool GetBlockingElementDepth(int& blockingElementDepth) const override;
    void OnElementGainedFocus(BraskEngine::DpadUI::IElement*) override {}
    void OnElementLostFocus(BraskEngine::DpadUI::IElement*) override {}

    // Drawing, with the engine's immediate-mode GUI in the menu manager's areas and styles (nothing
    // without a manager): the title, the button grid and the information text, then a fresh text for a
    // page that refreshes continuously. A page may override the parts.
    virtual void DrawPage();
    virtual void RecalculateSizes();
    // Directional-navigation hooks of the drawing, which the menu does not use.
    void OnRenderDpadUIButton(const IDpadUIButton& /*button*/, const engine::Rect& /*buttonRect*/) {}
    void OnRemoveDpadUIButton(const IDpadUIButton& /*button*/) {}

protected:
    virtual void OnPreShow() {}
    virtual void OnShown() {}
    virtual void OnHidden() {}
    virtual void DrawButtons();
    virtual void DrawInfoText();

private:
    std::string _pBackButtonText() const;
    void AddBackButton();
    void RefreshButtonRect();

    std::vector<std::shared_ptr<BraskDebugMenuButton>> _debugMenuButtons;
    BraskEngine::SimpleIntegerIdGenerator _buttonIdGenerator;
    DTextFunction _refreshTextAreaFunction;
    DDrawInfoAreaGUI _drawInfoAreaGUI;
    std::string _debugText;
    bool _hasTextDefined = false;
    engine::Vector2 _infoScrollPosition;
    engine::Vector2 _buttonScrollPosition;
    engine::Rect _textContentRect;
    engine::Rect _buttonRect;
    bool _isShowing = false;
    engine::Event<BraskDebugMenu&> _onShown;
    engine::Event<BraskDebugMenu&> _onHidden;
    bool _isSingleColumn = false;
    bool _continuouslyRefreshInfoText;
    std::optional<std::string> _overrideBackButtonText;
    int _menuDepth = -1;
};
