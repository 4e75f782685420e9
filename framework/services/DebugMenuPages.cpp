/*
 * Routes the debug menu's page building to the installed builders. Each builder is tested on its
 * own, so a set with only makeMainMenu filled in keeps the defaults for the other two. Install
 * replaces the whole set, not single entries.
 */
#include "framework/services/DebugMenuPages.h"

#include "framework/debugmenu/BraskDebugMenu.h"
#include "framework/debugmenu/BraskDebugMenuButton.h"
#include "framework/debugmenu/BraskDebugMenuManager.h"

#include <utility>
#include <vector>

namespace BraskEngine {

namespace {

DebugMenuPages::Builders& Installed() {
    static DebugMenuPages::Builders builders;
    return builders;
}

}  // namespace

void DebugMenuPages::Install(Builders builders) { Installed() = std::move(builders); }

std::shared_ptr<BraskDebugMenu> DebugMenuPages::MakeMainMenu(const std::string& menuName) {
    if (const DMakeMainMenu& make = Installed().makeMainMenu) return make(menuName);
    return std::make_shared<BraskDebugMenu>(menuName, false);
}

void DebugMenuPages::RegisterBuiltInPages() {
    if (const DRegisterBuiltInPages& registerPages = Installed().registerBuiltInPages) registerPages();
}

// An installed builder takes over entirely, including the removal of old buttons. The default
// clears the page first, since otherwise every opening would add the root pages again.
void DebugMenuPages::RebuildMainMenu(BraskDebugMenu& mainMenu) {
    if (const DRebuildMainMenu& rebuild = Installed().rebuildMainMenu) {
        rebuild(mainMenu);
        return;
    }
    mainMenu.RemoveAllButtons();
    AddRootMenuButtons(mainMenu);
}

void DebugMenuPages::AddRootMenuButtons(BraskDebugMenu& page) {
    // A label provider may register pages: walk a copy.
    const std::vector<std::shared_ptr<BraskDebugMenu>> rootMenus = BraskDebugMenuManager::_pRootMenus();
    for (const std::shared_ptr<BraskDebugMenu>& rootMenu : rootMenus) {
        page.AddButton(std::make_shared<BraskDebugMenuButton>(page, rootMenu));
    }
}

}  // namespace BraskEngine
