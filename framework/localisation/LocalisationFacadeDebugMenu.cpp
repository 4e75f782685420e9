/*
 * Builds the facade's two debug pages and hands the root page to the debug menu manager.
 * AddDebugMenu is guarded by a static flag and reads the language list at the moment it runs, so
 * RefreshDebugMenu has to rebuild the pages for a changed list to show. The language buttons act
 * through Instance(), which reaches whichever facade exists when they are pressed.
 */
#include "framework/localisation/LocalisationFacade.h"

#include "framework/debugmenu/BraskDebugMenu.h"
#include "framework/debugmenu/BraskDebugMenuButton.h"
#include "framework/debugmenu/BraskDebugMenuManager.h"

#include <memory>
#include <string>

// The facade's debug pages: the current language and a page that forces any language of the list.
namespace BraskEngine {

void LocalisationFacade::AddDebugMenu() {
    if (_sIsDebugMenuAdded) return;
    _sIsDebugMenuAdded = true;

    auto root = std::make_shared<BraskDebugMenu>(DEBUG_MENU_NAME, false);
    root->AddButton(std::make_shared<BraskDebugMenuButton>(*root, BraskDebugMenu::DTextFunction([] {
        return std::string(SHOW_DEBUG_STRING ? "SHOW TEXT" : "SHOW DEBUG");
    }),
                                                           &LocalisationFacade::ToggleLocalisationNodes));

    auto languages = std::make_shared<BraskDebugMenu>(LANGUAGES_MENU_NAME, false);
    languages->AddButton(std::make_shared<BraskDebugMenuButton>(
        *languages, std::string("System"), BraskDebugMenuButton::Action([] { Instance().ForceLanguage({}); })));
    if (const std::vector<std::string>* codes = availableLanguages()) {
        for (const std::string& code : *codes) {
            // The code is captured by value: ForceLanguage runs Initialise, which drops the cached
            // list that codes points into.
            languages->AddButton(std::make_shared<BraskDebugMenuButton>(
                *languages, code, BraskDebugMenuButton::Action([code] { Instance().ForceLanguage(code); })));
        }
    }

    root->AddButton(std::make_shared<BraskDebugMenuButton>(*root, languages));
    root->AddInfoTextFunction(BraskDebugMenu::DTextFunction([] { return "Lang: " + Instance().language(); }), true);
    BraskDebugMenuManager::RegisterRootDebugMenu(root);
}

void LocalisationFacade::RefreshDebugMenu() {
    if (!_sIsDebugMenuAdded) return;
    BraskDebugMenuManager::UnregisterRootDebugMenu(DEBUG_MENU_NAME);
    // The flag must be cleared first, or AddDebugMenu would return at once and leave no page
    // registered.
    _sIsDebugMenuAdded = false;
    AddDebugMenu();
}

}  // namespace BraskEngine
