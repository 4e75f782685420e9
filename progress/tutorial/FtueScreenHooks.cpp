#include "progress/tutorial/FtueScreenHooks.h"

#include "progress/tutorial/FtueScript.h"
#include "round/flow/GameFlowScreens.h"

namespace FtueScreenHooks {

namespace {

using GameDefines::eBoost;
using GameDefines::eNavigationTab;

struct AbsentNavigation final : TutorialScreens::INavigationHooks {
    void SetClickableTab(eNavigationTab /*tab*/, bool /*clickable*/) override {}
    engine::Vector2 GetButtonScreenPoint(eNavigationTab /*tab*/) const override { return engine::Vector2::ZERO; }
};

struct AbsentMap final : TutorialScreens::IMapHooks {
    void SetMapLevelMarkersInteractable(bool /*interactable*/) override {}
    void SetMapLevelMarkerIneractable(int /*level*/, bool /*interactable*/) override {}
    engine::Vector2 GetMapMarkerScreenPoint(int /*level*/) const override { return engine::Vector2::ZERO; }
    bool _pShouldShowZonePopup() const override { return false; }
};

// The setter drops its value: after _pBackFtue(true) the getter still answers false.
struct AbsentUpgrades final : TutorialScreens::IUpgradesHooks {
    void SetAllSlotsButtonActive(bool /*active*/) override {}
    void SetSlotButtonActive(int /*slot*/, bool /*active*/) override {}
    void SetScrollRectActive(bool /*active*/) override {}
    void SetScrollPosition(float /*position*/) override {}
    engine::Vector2 GetUpgradeButtonScreenPoint(int /*slot*/) const override { return engine::Vector2::ZERO; }
    bool _pBackFtue() const override { return false; }
    void _pBackFtue(bool /*backFtue*/) override {}
};

struct AbsentBoosts final : TutorialScreens::IBoostsPopupHooks {
    void ShowBtnBack(bool /*show*/) override {}
    void InteractableBtnStartGame(bool /*interactable*/) override {}
    void SetBuyButtonsInteractable(bool /*interactable*/) override {}
    void _pBoostFree(eBoost /*boost*/, bool /*free*/) override {}
    void _pBoostGemsInteractable(eBoost /*boost*/, bool /*interactable*/) override {}
    bool _pFromReplay() const override { return false; }
    bool _pStartPressed() const override { return false; }
    engine::Vector2 GetFrenzyBuyCoinsScreenPoint() const override { return engine::Vector2::ZERO; }
    engine::Vector2 GetBtnStartScreenPoint() const override { return engine::Vector2::ZERO; }
};

struct AbsentLevelEnd final : TutorialScreens::ILevelEndPopupHooks {
    void _pContinueInteractable(bool /*interactable*/) override {}
    engine::Vector2 GetCollectionsScreenPoint() const override { return engine::Vector2::ZERO; }
};

template <class Hooks, class Absent>
Hooks& FindOr(std::string_view screenName) {
    static Absent absent;
    Hooks* hooks = GameFlowScreens::Find<Hooks>(screenName);
    return hooks != nullptr ? *hooks : absent;
}

}  // namespace

TutorialScreens::INavigationHooks& Navigation() {
    return FindOr<TutorialScreens::INavigationHooks, AbsentNavigation>(TutorialScreens::NAVIGATION);
}

TutorialScreens::IMapHooks& Map() { return FindOr<TutorialScreens::IMapHooks, AbsentMap>(TutorialScreens::MAP); }

TutorialScreens::IUpgradesHooks& Upgrades() {
    return FindOr<TutorialScreens::IUpgradesHooks, AbsentUpgrades>(TutorialScreens::UPGRADES);
}

TutorialScreens::IBoostsPopupHooks& Boosts() {
    return FindOr<TutorialScreens::IBoostsPopupHooks, AbsentBoosts>(TutorialScreens::BOOSTS);
}

TutorialScreens::ILevelEndPopupHooks& LevelEnd() {
    return FindOr<TutorialScreens::ILevelEndPopupHooks, AbsentLevelEnd>(TutorialScreens::LEVEL_END);
}

// The tabs are listed by hand; a new eNavigationTab value is left out until it is added here.
void SetAllTabsClickable(bool clickable) {
    for (const eNavigationTab tab :
         {eNavigationTab::HOME, eNavigationTab::UPGRADES, eNavigationTab::EVENTS, eNavigationTab::SHOP}) {
        Navigation().SetClickableTab(tab, clickable);
    }
}

// EVENTS and SHOP are left as they are. A script that wants them closed has to do so earlier, as
// FtueModLevel9Map does with SetAllTabsClickable(false) in START.
void LeadToHomeTab() {
    FtueScript::SetTapActive(false);
    FtueScript::TapAt(Navigation().GetButtonScreenPoint(eNavigationTab::HOME),
                      GameDefines::eFtueFingerDirection::POINT_DL);
    Navigation().SetClickableTab(eNavigationTab::HOME, true);
    Navigation().SetClickableTab(eNavigationTab::UPGRADES, false);
}

}  // namespace FtueScreenHooks
