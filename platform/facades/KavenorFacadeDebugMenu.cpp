/*
 * Builds the platform facade's debug page: an info text with the current profile id, language and
 * handle, and buttons that call the SDK directly. The text is refreshed when the logged-in profile
 * or the language changes, and the page is registered as a root menu once its buttons are in
 * place.
 */
#include "platform/facades/KavenorFacade.h"

#include "platform/sdk/KavenorSdk.h"

#include "framework/debugmenu/BraskDebugMenu.h"
#include "framework/debugmenu/BraskDebugMenuButton.h"
#include "framework/debugmenu/BraskDebugMenuManager.h"

namespace BraskEngine::Kavenor {

namespace {

// Empty while there is no facade instance; a missing value leaves its label with nothing after the
// equals sign, so the text keeps its three lines.
std::string InfoText() {
    const KavenorFacade* facade = KavenorFacade::_pInstance();
    if (facade == nullptr) return {};
    return "profile=" + facade->_pCurrentProfileId().value_or(std::string()) +
           "\nlang=" + facade->_pCurrentLanguage().value_or(std::string()) +
           "\nhandle=" + facade->_pCurrentHandle().value_or(std::string());
}

}  // namespace

void KavenorFacade::AddDebugMenu() {
    auto page = std::make_shared<BraskDebugMenu>("KAVENOR", false);
    page->AddInfoTextFunction(BraskDebugMenu::DTextFunction(&InfoText), true);
    const std::weak_ptr<BraskDebugMenu> weak = page;
    // Captures the page weakly, so the two event subscriptions do not keep it alive; once the page
    // is gone, a raise does nothing.
    const engine::Delegate<void()> refresh([weak] {
        if (const auto shown = weak.lock()) shown->RefreshText();
    });
    OnLoggedInProfileChanged().Subscribe(refresh);
    OnCurrentLanguageChangedEvent().Subscribe(refresh);
    page->AddButton(std::make_shared<BraskDebugMenuButton>(*page, std::string("CheckUserAuth"),
                                                           [] { ::Kavenor::KavenorSdk::CheckUserAuth(); }));
    page->AddButton(std::make_shared<BraskDebugMenuButton>(*page, std::string("ShowKavenorMenu"), [] {
        ::Kavenor::KavenorSdk::ShowKavenorMenu(::Kavenor::KavenorSdk::BOTTOM_LEFT);
    }));
    page->AddButton(std::make_shared<BraskDebugMenuButton>(*page, std::string("HideKavenorMenu"),
                                                           [] { ::Kavenor::KavenorSdk::HideKavenorMenu(); }));
    BraskDebugMenuManager::RegisterRootDebugMenu(page);
}

}  // namespace BraskEngine::Kavenor
