#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/gui/GuiStyle.h"
#include "engine/math/Rect.h"

#include <memory>
#include <string_view>
#include <vector>

namespace engine {
class Texture;
}

class BraskDebugMenu;
class BraskDebugMenuButton;

// The in-game debug menu's manager: the registry of root pages, which every library may use at any
// time whether or not a manager component exists, and the component that builds the menu's own pages,
// lays the menu out on the screen, keeps the stack of open pages and holds what the pages draw with.
// Pages registered before a manager exists stay registered and are listed once one does.
//   BraskDebugMenuManager::RegisterRootDebugMenu(page);
//   BraskDebugMenuManager::UnregisterRootDebugMenu("LOCALISATION FACADE");
// The menu's per-frame and GUI steps do nothing: nothing opens the menu (OnShow, the launch-input checks
// and ExitAllMenus have no caller). The pages it builds itself come from the DebugMenuPages service
// (framework/services/DebugMenuPages.h), which the diagnostics library fills.
class BraskDebugMenuManager final : public engine::Component {
    ENGINE_TYPE(BraskDebugMenuManager, engine::Component)
public:
    static constexpr const char* TYPE_NAME = "BraskDebugMenuManager";
    static constexpr const char* LOG_TAG = "[BraskDebugMenuManager] ";
    static constexpr const char* DEBUG_MENU_VERSION = "1.0";
    static constexpr float TEXT_AREA_PADDING = 5.0f;
    static constexpr const char* DPADUI_BUTTON_NAME_DEFAULT = "Submit";
    static constexpr const char* DPADUI_BUTTON_NAME = "Submit";
    static constexpr const char* MONOSPACE_FONT_NAME = "Droid Sans Mono";
    static constexpr const char* MAIN_MENU_NAME = "MAIN DEBUG MENU";
    static constexpr int BUTTON_COLUMNS_DEFAULT = 6;
    static constexpr int BUTTON_ROWS_DEFAULT = 4;
    static constexpr float VIRTUAL_SCREEN_HEIGHT_DEFAULT = 768.0f;
    static constexpr float BUTTON_SPACING_DEFAULT = 5.0f;
    static constexpr float SCROLL_BAR_WIDTH_DEFAULT = 20.0f;
    // The base font sizes of the three text styles (virtual units), unless the scene sets others.
    static constexpr int TITLE_FONT_SIZE_DEFAULT = 28;
    static constexpr int INFO_FONT_SIZE_DEFAULT = 18;
    static constexpr int BUTTON_FONT_SIZE_DEFAULT = 20;
    // The largest grid a scene may set; beyond it a value is refused (logged) and the default kept.
    static constexpr int MAX_GRID_SIDE = 64;

    BraskDebugMenuManager();
    static void Describe(engine::TypeBuilder<BraskDebugMenuManager>& type);

    // The registry. A page is listed at most once (pages are told apart by object, not by name).
    static void RegisterRootDebugMenu(std::shared_ptr<BraskDebugMenu> newRootMenu);
    // Removes the first registered page whose current name is exactly `menuName`.
    static void UnregisterRootDebugMenu(std::string_view menuName);
    static void UnregisterRootDebugMenu(const std::shared_ptr<BraskDebugMenu>& rootMenu);
    static bool HasRootDebugMenu(std::string_view menuName);
    static const std::vector<std::shared_ptr<BraskDebugMenu>>& _pRootMenus() { return _rootMenus; }

    // The one manager, or null.
    static BraskDebugMenuManager* _pInstance() { return _instance.Get(); }
    // The back buttons' action: one page back when a manager exists.
    static void NavigateBack();

    // Opens the page on top of the open ones (the page below stays showing).
    void NavigateTo(std::shared_ptr<BraskDebugMenu> newDebugMenu);
    // Hides the top page and shows the one below it, if any.
    void NavigateToPrevious();
    void ExitAllMenus();
    bool _pIsShowing() const { return !_navigationStack.empty(); }
    const std::vector<std::shared_ptr<BraskDebugMenu>>& _pNavigationStack() const { return _navigationStack; }
    // The main page, once the manager has initialised.
    const std::shared_ptr<BraskDebugMenu>& _pMainMenu() const { return _mainMenu; }
    bool _pIsInitialised() const { return _initialised; }

    int _pButtonColumnCountDefault() const { return _buttonColoumns; }
    int _pButtonRowCountDefault() const { return _buttonRows; }
    // Screen height / the virtual screen height.
    float _pVirtualSizeScale() const;
    // floor(screen height / the virtual screen height x the scroll-bar width), a whole number.
    float _pScrollBarWidth() const;

    // The three areas of the menu and the information area less its padding, in screen pixels (GUI
    // coordinates: from the top left), as the last layout computed them.
    const engine::Rect& _pMenuTitleArea() const { return _menuTitleArea; }
    const engine::Rect& _pMenuInfoDisplayArea() const { return _menuInfoDisplayArea; }
    const engine::Rect& _pMenuButtonArea() const { return _menuButtonArea; }
    const engine::Rect& _pInfoTextDisplayArea() const { return _infoTextDisplayArea; }
    const engine::GuiStyle& _pTitleTextStyle() const { return _titleTextStyle; }
    const engine::GuiStyle& _pInfoTextStyle() const { return _infoTextStyle; }
    const engine::GuiStyle& _pButtonTextStyle() const { return _buttonTextStyle; }
    const std::shared_ptr<engine::GuiSkin>& _pDebugMenuSkin() const { return _debugMenuSkin; }
    const std::shared_ptr<engine::Font>& _pMonoSpaceFont() const { return _monoSpaceFont; }
    const std::shared_ptr<engine::Texture>& _pBlackPixel() const { return _blackPixel; }
    float _pLastScreenWidth() const { return _lastScreenWidth; }
    float _pLastScreenHeight() const { return _lastScreenHeight; }

    // The button grid: a cell's size and place for a page (null: the grid's own column count), inside
    // the grid's scroll view.
    float GetButtonWidth(const BraskDebugMenu* menu) const;
    float GetButtonHeight(const BraskDebugMenu* menu) const;
    engine::Rect GetButtonPosition(int position, const BraskDebugMenu* menu) const;

    // Sizing a page for the screen: its button grid's content rectangle, and its information text's.
    void LayOutButtons(BraskDebugMenu& page) const;
    void LayOutInfoText(BraskDebugMenu& page) const;

    // Directional navigation, which the menu does not use.
    bool IsDpadUIButtonPressed(const BraskDebugMenuButton& button) const;
    void OnRenderDpadUIButton(const BraskDebugMenuButton& button, const engine::Rect& buttonRect);
    void OnDpadUIButtonsChanged(const BraskDebugMenu& menu);

    // Opening the menu and the launch inputs: nothing calls them.
    void OnShow();
    bool IsMenuLaunchInputHeld_Keyboard() const;
    bool IsMenuLaunchInputHeld_TouchScreen() const;
    bool IsMenuLaunchInputHeld_AppleTV() const;

    // Fractions of the screen to pixels: x and width times the screen width, y and height times its height.
    engine::Rect DecimaltoScreenRect(const engine::Rect& decimalRect) const;

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnRemove() override;

private:
    void Initialise();
    void RecalculateMenuSizes();
    void ShowMenu(BraskDebugMenu& menu, bool isNavigateBack);
    void HideMenu(BraskDebugMenu& menu, bool isNavigateBack);
    static void ResetStatics();

    static engine::Ref<BraskDebugMenuManager> _instance;
    static std::vector<std::shared_ptr<BraskDebugMenu>> _rootMenus;
    static const bool _resetRegistered;

    float _virtualScreenHeight = VIRTUAL_SCREEN_HEIGHT_DEFAULT;
    engine::Rect _titleArea{0.0f, 0.0f, 1.0f, 0.08f};
    engine::Rect _infoDisplayArea{0.0f, 0.08f, 1.0f, 0.52f};
    engine::Rect _buttonArea{0.0f, 0.6f, 1.0f, 0.4f};
    int _buttonColoumns = BUTTON_COLUMNS_DEFAULT;
    int _buttonRows = BUTTON_ROWS_DEFAULT;
    float _holdTimeToShowMenu = 1.0f;
    float _buttonSpacing = BUTTON_SPACING_DEFAULT;
    float _scrollBarWidth = SCROLL_BAR_WIDTH_DEFAULT;
    engine::GuiStyle _titleTextStyle;
    engine::GuiStyle _infoTextStyle;
    std::shared_ptr<engine::Font> _monoSpaceFont;
    engine::GuiStyle _buttonTextStyle;
    std::shared_ptr<engine::GuiSkin> _debugMenuSkin;
    engine::Rect _infoTextDisplayArea;
    engine::Rect _menuTitleArea;
    engine::Rect _menuInfoDisplayArea;
    engine::Rect _menuButtonArea;
    [[maybe_unused]] float _menuTimer = 0.0f;
    std::shared_ptr<BraskDebugMenu> _mainMenu;
    std::vector<std::shared_ptr<BraskDebugMenu>> _navigationStack;
    std::shared_ptr<engine::Texture> _blackPixel;
    float _titleTextFontHeight = -1.0f;
    float _infoTextFontHeight = -1.0f;
    float _buttonTextFont = -1.0f;
    float _lastScreenWidth = -1.0f;
    float _lastScreenHeight = -1.0f;
    bool _initialised = false;
};
