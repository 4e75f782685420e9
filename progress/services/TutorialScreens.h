#pragma once

#include "progress/services/ProgressScreens.h"
#include "round/cards/GameDefines.h"
#include "round/services/FrontEndScreens.h"

#include "engine/math/Vector2.h"

#include <string_view>

// The front-end screens that the tutorial's map and popup lessons drive, by the names they are registered
// under in the screen facade, and the hooks the lessons use of them. A front-end screen implements its
// hooks beside its screen base; the tutorial finds it by name (GameFlowScreens::Find) and treats a screen
// that is not registered (or does not implement the hooks) as absent.
//   if (auto* tabs = GameFlowScreens::Find<TutorialScreens::INavigationHooks>(TutorialScreens::NAVIGATION))
//       tabs->SetClickableTab(GameDefines::eNavigationTab::UPGRADES, true);
namespace TutorialScreens {

inline constexpr std::string_view MAP = FrontEndScreens::MAP;
inline constexpr std::string_view NAVIGATION = FrontEndScreens::LAYER_NAVIGATION;
inline constexpr std::string_view UPGRADES = ProgressScreens::UPGRADES;
inline constexpr std::string_view LEVEL_INFO = "ScreenPopupLevelInfo";
inline constexpr std::string_view NEW_FEATURE = FrontEndScreens::POPUP_NEW_FEATURE;
inline constexpr std::string_view BOOSTS = FrontEndScreens::POPUP_BOOSTS;
inline constexpr std::string_view LEVEL_END = FrontEndScreens::POPUP_LEVEL_END;
inline constexpr std::string_view PAUSE = FrontEndScreens::POPUP_PAUSE;

// The main menu's bottom tab bar.
class INavigationHooks {
public:
    virtual ~INavigationHooks() = default;
    // Whether taps on the tab are taken.
    virtual void SetClickableTab(GameDefines::eNavigationTab tab, bool clickable) = 0;
    virtual engine::Vector2 GetButtonScreenPoint(GameDefines::eNavigationTab tab) const = 0;
};

// The level map.
class IMapHooks {
public:
    virtual ~IMapHooks() = default;
    // Every level marker tappable or not.
    virtual void SetMapLevelMarkersInteractable(bool interactable) = 0;
    // One level's marker (the name is spelt so).
    virtual void SetMapLevelMarkerIneractable(int level, bool interactable) = 0;
    virtual engine::Vector2 GetMapMarkerScreenPoint(int level) const = 0;
    // A zone popup is pending.
    virtual bool _pShouldShowZonePopup() const = 0;
};

// The upgrades screen.
class IUpgradesHooks {
public:
    virtual ~IUpgradesHooks() = default;
    virtual void SetAllSlotsButtonActive(bool active) = 0;
    // The purchase button of upgrade slot `slot` (slot i offers the upgrade of eUpgradeType i).
    virtual void SetSlotButtonActive(int slot, bool active) = 0;
    // Whether the list scrolls.
    virtual void SetScrollRectActive(bool active) = 0;
    // The list's normalised vertical position.
    virtual void SetScrollPosition(float position) = 0;
    virtual engine::Vector2 GetUpgradeButtonScreenPoint(int slot) const = 0;
    // While set, the back key returns the game flow to the main menu and stops the tutorial.
    virtual bool _pBackFtue() const = 0;
    virtual void _pBackFtue(bool backFtue) = 0;
};

// The pre-round boosts popup.
class IBoostsPopupHooks {
public:
    virtual ~IBoostsPopupHooks() = default;
    virtual void ShowBtnBack(bool show) = 0;
    virtual void InteractableBtnStartGame(bool interactable) = 0;
    // The four buy buttons and their info buttons.
    virtual void SetBuyButtonsInteractable(bool interactable) = 0;
    // The boost is taken at no cost.
    virtual void _pBoostFree(GameDefines::eBoost boost, bool free) = 0;
    // The boost's buy button is usable.
    virtual void _pBoostGemsInteractable(GameDefines::eBoost boost, bool interactable) = 0;
    // The popup was opened to replay a level.
    virtual bool _pFromReplay() const = 0;
    virtual bool _pStartPressed() const = 0;
    virtual engine::Vector2 GetFrenzyBuyCoinsScreenPoint() const = 0;
    virtual engine::Vector2 GetBtnStartScreenPoint() const = 0;
};

// The level-end popup.
class ILevelEndPopupHooks {
public:
    virtual ~ILevelEndPopupHooks() = default;
    virtual void _pContinueInteractable(bool interactable) = 0;
    // The panel of the round's collected coins and gems.
    virtual engine::Vector2 GetCollectionsScreenPoint() const = 0;
};

}  // namespace TutorialScreens
