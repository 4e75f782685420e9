#pragma once

#include "framework/screens/ScreenBase.h"

#include <string_view>

namespace BraskEngine {
class ScreenFacade;
}  // namespace BraskEngine

// How the game flow reaches screens: through the one screen facade, by registered name or by instance.
// Screens are shown in the main flow with the history cleared and the current screen added to it, popups
// as overlays in flows of their own, both without callbacks. A screen that is not registered is logged as
// an error and not shown.
//   GameFlowScreens::ShowScreen(FrontEndScreens::MAIN_MENU);
//   if (auto* map = GameFlowScreens::Find<FrontEndScreens::IMap>(FrontEndScreens::MAP)) map->Initialise();
namespace GameFlowScreens {

// The screen facade; null (logged) when the scene has none.
BraskEngine::ScreenFacade* Facade();
// The screen registered under that name; null without it or without a facade.
BraskEngine::ScreenBase* Find(std::string_view screenName);
// That screen as an interface of the front end; null when it is missing or does not implement it.
template <class Interface>
Interface* Find(std::string_view screenName) {
    return dynamic_cast<Interface*>(Find(screenName));
}

void ShowScreen(std::string_view screenName);
void ShowScreen(BraskEngine::ScreenBase* screen, std::string_view screenName);
void ShowPopupOverlay(std::string_view screenName);
void ShowPopupOverlay(BraskEngine::ScreenBase* screen, std::string_view screenName);
// Ends the flow of a registered screen that is showing; nothing otherwise.
void EndFlowIfShowing(BraskEngine::ScreenBase* screen);

}  // namespace GameFlowScreens
