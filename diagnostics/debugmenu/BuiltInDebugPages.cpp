/*
 * Hands the framework's page service three functions during static initialisation: one makes the
 * main page, one registers the root pages and one rebuilds the main page's buttons. The framework
 * reaches these pages through that service.
 */
#include "diagnostics/debugmenu/BuiltInDebugPages.h"

#include "diagnostics/debugmenu/BraskDebugMenu_BuildInfo.h"
#include "diagnostics/debugmenu/BraskDebugMenu_MainMenu.h"
#include "diagnostics/debugmenu/BraskDebugMenu_SceneHierarchy.h"
#include "diagnostics/debugmenu/BraskDebugMenu_SystemInfo.h"
#include "diagnostics/debugmenu/DebugMenuAssetReportPage.h"
#include "diagnostics/debugmenu/DebugMenuSceneLoaderPage.h"

#include "framework/debugmenu/BraskDebugMenuManager.h"
#include "framework/services/DebugMenuPages.h"

namespace BuiltInDebugPages {

namespace {

// The comma expression calls Install for its effect and then yields true, which lets a
// namespace-scope constant run the call at start-up.
const bool g_installed =
    (BraskEngine::DebugMenuPages::Install({&MakeMainMenu, &RegisterBuiltInPages, &RebuildMainMenu}), true);

}  // namespace

std::shared_ptr<BraskDebugMenu> MakeMainMenu(const std::string& menuName) {
    (void)g_installed;
    return std::make_shared<BraskDebugMenu_MainMenu>(menuName);
}

void RegisterBuiltInPages() {
    BraskDebugMenuManager::RegisterRootDebugMenu(std::make_shared<BraskDebugMenu_SystemInfo>(SYSTEM_INFO_MENU_NAME));
    BraskDebugMenuManager::RegisterRootDebugMenu(std::make_shared<BraskDebugMenu_BuildInfo>(BUILD_INFO_MENU_NAME));
    BraskDebugMenuManager::RegisterRootDebugMenu(
        std::make_shared<BraskDebugMenu_SceneHierarchy>(SCENE_HIERARCHY_MENU_NAME));
    BraskDebugMenuManager::RegisterRootDebugMenu(DebugMenuSceneLoaderPage::Create());
    BraskDebugMenuManager::RegisterRootDebugMenu(DebugMenuAssetReportPage::Create());
}

void RebuildMainMenu(BraskDebugMenu& mainMenu) {
    // A main page of the expected class rebuilds itself. Any other page is emptied first, so that
    // adding the root buttons again leaves no duplicates.
    if (auto* main = dynamic_cast<BraskDebugMenu_MainMenu*>(&mainMenu)) {
        main->RebuildButtons();
        return;
    }
    mainMenu.RemoveAllButtons();
    BraskEngine::DebugMenuPages::AddRootMenuButtons(mainMenu);
}

}  // namespace BuiltInDebugPages
