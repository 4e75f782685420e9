/*
 * Connects hub screens to the shared layers and to the screen facade. The facade and the layer
 * instances are looked up on each call and not kept, so a call made before the facade exists shows
 * nothing and a later one works.
 */
#include "frontend/common/HubLayers.h"

#include "frontend/mainmenu/ScreenLayerNavigation.h"
#include "frontend/mainmenu/ScreenLayerStats.h"
#include "round/effects/ScreenLayerEffects.h"

#include "framework/screens/ScreenFacade.h"
#include "framework/startup/Facades.h"

namespace HubLayers {

void Attach(BraskEngine::ScreenBase& screen) {
    screen.AddLayer(ScreenLayerNavigation::_pInstance());
    screen.AddLayer(ScreenLayerStats::_pInstance());
    screen.AddLayer(ScreenLayerEffects::_pInstance());
}

void ShowOverlay(BraskEngine::ScreenBase* popup) {
    BraskEngine::ScreenFacade* facade = BraskEngine::Facades<BraskEngine::ScreenFacade>::Instance();
    if (facade != nullptr && popup != nullptr) facade->ShowPopupOverlay(popup);
}

void ShowScreen(BraskEngine::ScreenBase* screen) {
    BraskEngine::ScreenFacade* facade = BraskEngine::Facades<BraskEngine::ScreenFacade>::Instance();
    if (facade != nullptr && screen != nullptr) facade->ShowScreen(screen, true, true);
}

void GoHome() {
    // Runs the same handler as the tab bar's home button, so both ways home behave alike.
    if (ScreenLayerNavigation* navigation = ScreenLayerNavigation::_pInstance()) navigation->OnBtnHome();
}

}  // namespace HubLayers
