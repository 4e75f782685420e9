#pragma once

#include "progress/services/TutorialScreens.h"

// The hooks of the front-end screens the map and popup lessons drive, found by name in the screen facade.
// A screen that is missing or does not implement its hooks answers through a neutral stand-in, which
// changes nothing and gives zero points and false flags.
//   FtueScreenHooks::Navigation().SetClickableTab(GameDefines::eNavigationTab::HOME, true);
namespace FtueScreenHooks {

TutorialScreens::INavigationHooks& Navigation();
TutorialScreens::IMapHooks& Map();
TutorialScreens::IUpgradesHooks& Upgrades();
TutorialScreens::IBoostsPopupHooks& Boosts();
TutorialScreens::ILevelEndPopupHooks& LevelEnd();

// Every tab of the tab bar taps or not.
void SetAllTabsClickable(bool clickable);
// The way back from the upgrades screen: the finger taps the home tab, the one tab of the two that takes taps,
// and taps reach the screens beneath the overlay.
void LeadToHomeTab();

}  // namespace FtueScreenHooks
