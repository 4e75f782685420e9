#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"

#include <memory>
#include <string_view>
#include <vector>

class BraskDebugMenu;

// The in-game debug menu's manager: the registry of root pages, which every library may use at any
// time whether or not a manager component exists, and the component that keeps the stack of open
// pages. Pages registered before a manager exists stay registered and are listed once one does.
//   BraskDebugMenuManager::RegisterRootDebugMenu(page);
//   BraskDebugMenuManager::UnregisterRootDebugMenu("LOCALISATION FACADE");
// The menu's drawing (the page grid on the screen, the information texts) and its own pages are the
// diagnostics library's, built on this class.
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
    static constexpr int BUTTON_COLUMNS_DEFAULT = 6;
    static constexpr int BUTTON_ROWS_DEFAULT = 4;

    BraskDebugMenuManager() = default;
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

    int _pButtonColumnCountDefault() const { return _buttonColoumns; }
    int _pButtonRowCountDefault() const { return _buttonRows; }

    // Sizing a page for the screen: its button grid, and its information text. The menu's drawing
    // layer lays pages out; without it a page keeps its sizes.
    void LayOutButtons(BraskDebugMenu& page);
    void LayOutInfoText(BraskDebugMenu& page);

protected:
    void OnCreate() override;
    void OnRemove() override;

private:
    void ShowMenu(BraskDebugMenu& menu, bool isNavigateBack);
    void HideMenu(BraskDebugMenu& menu, bool isNavigateBack);
    static void ResetStatics();

    static engine::Ref<BraskDebugMenuManager> _instance;
    static std::vector<std::shared_ptr<BraskDebugMenu>> _rootMenus;
    static const bool _resetRegistered;

    int _buttonColoumns = BUTTON_COLUMNS_DEFAULT;
    int _buttonRows = BUTTON_ROWS_DEFAULT;
    std::vector<std::shared_ptr<BraskDebugMenu>> _navigationStack;
};
