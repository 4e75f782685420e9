#pragma once

#include "engine/core/Delegate.h"

#include <memory>
#include <string>

class BraskDebugMenu;

namespace BraskEngine {

// The pages the debug menu builds itself, which belong to the diagnostics library: its main page, the
// built-in root pages it registers when it initialises, and the rebuilding of the main page's buttons at
// every opening. Until the diagnostics library installs its builders the main page is a plain page, no
// built-in page is registered, and an opening lists one button per root page.
//   DebugMenuPages::Install({&MakeMainMenu, &RegisterBuiltInPages, &RebuildMainMenu});
class DebugMenuPages {
public:
    using DMakeMainMenu = engine::Delegate<std::shared_ptr<BraskDebugMenu>(const std::string& menuName)>;
    using DRegisterBuiltInPages = engine::Delegate<void()>;
    using DRebuildMainMenu = engine::Delegate<void(BraskDebugMenu& mainMenu)>;

    struct Builders {
        DMakeMainMenu makeMainMenu;
        DRegisterBuiltInPages registerBuiltInPages;
        DRebuildMainMenu rebuildMainMenu;
    };

    DebugMenuPages() = delete;

    // Empty builders fall back to the defaults above.
    static void Install(Builders builders);

    static std::shared_ptr<BraskDebugMenu> MakeMainMenu(const std::string& menuName);
    static void RegisterBuiltInPages();
    static void RebuildMainMenu(BraskDebugMenu& mainMenu);
    // One button per registered root page, in registration order, labelled with the page's name now.
    static void AddRootMenuButtons(BraskDebugMenu& page);
};

}  // namespace BraskEngine
