/*
 * Runs the hub's tab bar. Each button handler first asks MayPress, which combines the tutorial's
 * switch for the tab, the tab already shown and the progress rule of IsTabEnabled. An accepted
 * press normally moves _activeTab and passes the tab's screen to the screen facade; the events tab
 * may ask for a user name instead. The handlers leave the bar's look alone: OnFrame reads
 * _activeTab and IsTabEnabled again each frame and sets the tab objects from them.
 */
#include "frontend/mainmenu/ScreenLayerNavigation.h"

#include "frontend/common/ScreenTexts.h"
#include "frontend/settings/ScreenPopupLogIn.h"
#include "frontend/shop/ScreenShop.h"
#include "frontend/shop/ScreenUpgrades.h"
#include "online/analytics/game/ProjectAnalyticsFacade.h"
#include "progress/collections/ControllerCollections.h"
#include "progress/permissions/ControllerPermissions.h"
#include "round/data/GameData.h"
#include "round/flow/GameFlowScreens.h"
#include "round/format/GlobalDefines.h"
#include "round/services/TutorialSignals.h"

#include "framework/screens/PopupHelpers.h"
#include "framework/screens/ScreenFacade.h"
#include "framework/startup/Facades.h"

#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/TypeRegistry.h"

#include <algorithm>

using GameDefines::GlobalDefines;

ENGINE_REGISTER_TYPE(ScreenLayerNavigation)

using BraskEngine::PopupHelpers::PlaySound;
using GameDefines::eFeature;
using GameDefines::eNavigationTab;

namespace {

// The editor arrays may differ in length, so an index past the end gives a null object instead of
// a read outside the vector.
engine::GameObject* At(const std::vector<engine::Ref<engine::GameObject>>& objects, size_t index) {
    return index < objects.size() ? objects[index].Get() : nullptr;
}

}  // namespace

void ScreenLayerNavigation::Describe(engine::TypeBuilder<ScreenLayerNavigation>& type) {
    ENGINE_FIELD(type, _objActiveTabs);
    ENGINE_FIELD(type, _objInactiveTabs);
    ENGINE_FIELD(type, _objNotifications);
    ENGINE_FIELD(type, _objLocks);
    ENGINE_FIELD(type, _objInactiveIcons);
    ENGINE_FIELD(type, _objLabels);
    ENGINE_FIELD(type, _rectTransButtons);
    type.Method("OnBtnHome", &ScreenLayerNavigation::OnBtnHome);
    type.Method("OnBtnUpgrades", &ScreenLayerNavigation::OnBtnUpgrades);
    type.Method("OnBtnEvents", &ScreenLayerNavigation::OnBtnEvents);
    type.Method("OnBtnShop", &ScreenLayerNavigation::OnBtnShop);
}

bool ScreenLayerNavigation::IsTabEnabled(eNavigationTab tab) {
    switch (tab) {
        case eNavigationTab::HOME: return true;
        case eNavigationTab::UPGRADES: return ControllerPermissions::CheckPermission(eFeature::UPGRADES);
        // Events need two things at once: the player's permission and the switch in the game data.
        case eNavigationTab::EVENTS:
            return ControllerPermissions::CheckPermission(eFeature::EVENTS) && GameData::_pEventsEnabled();
        case eNavigationTab::SHOP: return ControllerPermissions::CheckPermission(eFeature::SHOP);
        case eNavigationTab::END: return false;
    }
    // A value cast from an integer outside the enum matches no case and counts as locked.
    return false;
}

// The range test has to come first because it guards the array read; a negative tab turns into a
// huge size_t and fails it too. The active tab is refused, so pressing it again does not show its
// screen twice.
bool ScreenLayerNavigation::MayPress(eNavigationTab tab) const {
    const auto index = static_cast<size_t>(tab);
    return index < _clickableTabs.size() && _clickableTabs[index] && tab != _activeTab && IsTabEnabled(tab);
}

void ScreenLayerNavigation::ShowTabScreen(BraskEngine::ScreenBase* screen) {
    BraskEngine::ScreenFacade* facade = BraskEngine::Facades<BraskEngine::ScreenFacade>::Instance();
    if (facade != nullptr && screen != nullptr) facade->ShowScreen(screen, true, true);
}

void ScreenLayerNavigation::OnBtnHome() {
    if (!MayPress(eNavigationTab::HOME)) return;
    // Reported after the MayPress test, so a refused press sends no tap to the tutorial.
    TutorialSignals::ReportPotentialTap();
    // Set before the screen is shown, so code that runs during ShowScreen already reads the new
    // tab.
    _activeTab = eNavigationTab::HOME;
    ShowTabScreen(GameFlowScreens::Find(FrontEndScreens::MAP));
    PlaySound("GUI_SWITCHTAB");
    ProjectAnalyticsFacade::OnEnterHome();
}

void ScreenLayerNavigation::OnBtnUpgrades() {
    if (!MayPress(eNavigationTab::UPGRADES)) return;
    TutorialSignals::ReportPotentialTap();
    _activeTab = eNavigationTab::UPGRADES;
    ShowTabScreen(ScreenUpgrades::_pInstance());
    PlaySound("GUI_SWITCHTAB");
}

void ScreenLayerNavigation::OnBtnEvents() {
    if (!MayPress(eNavigationTab::EVENTS)) return;
    TutorialSignals::ReportPotentialTap();
    ControllerCollections::SetEventsClicked(true);
    // Without a user name the login popup opens over the current screen and _activeTab stays as it
    // was, so the bar keeps the old tab lit.
    if (ControllerCollections::_pUserName().empty()) {
        if (ScreenPopupLogIn* logIn = ScreenPopupLogIn::_pInstance()) {
            // Tells the shared popup where to go on to; it must be set before the popup is shown.
            logIn->_pProceedTo(GameDefines::eNameEntryProceed::EVENTS);
            BraskEngine::ScreenFacade* facade = BraskEngine::Facades<BraskEngine::ScreenFacade>::Instance();
            if (facade != nullptr) facade->ShowPopupOverlay(logIn);
        }
        PlaySound("GUI_SELECT");
    } else {
        _activeTab = eNavigationTab::EVENTS;
        ShowTabScreen(GameFlowScreens::Find(FrontEndScreens::EVENTS));
        PlaySound("GUI_SWITCHTAB");
    }
    ProjectAnalyticsFacade::OnEventsPressed();
}

void ScreenLayerNavigation::OnBtnShop() {
    if (!MayPress(eNavigationTab::SHOP)) return;
    _activeTab = eNavigationTab::SHOP;
    ShowTabScreen(ScreenShop::_pInstance());
    PlaySound("GUI_SWITCHTAB");
}

engine::Vector2 ScreenLayerNavigation::GetButtonScreenPoint(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= _rectTransButtons.size()) return engine::Vector2::ZERO;
    return ScreenTexts::ScreenPoint(_pUiCamera(), _rectTransButtons[static_cast<size_t>(index)].Get());
}

// The flag affects presses alone, through MayPress; OnFrame ignores it, so a blocked tab looks the
// same as before. A tab outside the array throws instead of being ignored.
void ScreenLayerNavigation::SetClickableTab(eNavigationTab tab, bool clickable) {
    const auto index = static_cast<size_t>(tab);
    if (index >= _clickableTabs.size()) {
        throw engine::ArgumentOutOfRangeError("[ScreenLayerNavigation] SetClickableTab takes a tab from 0 to 3");
    }
    _clickableTabs[index] = clickable;
}

void ScreenLayerNavigation::OnShowScreen() {
    ScreenBaseProject::OnShowScreen();
    for (const engine::Ref<engine::GameObject>& marker : _objNotifications)
        GlobalDefines::SetObjectActive(marker.Get(), false);
}

void ScreenLayerNavigation::OnFrame() {
    ScreenBaseProject::OnFrame();
    if (_objActiveTabs.empty() || _objInactiveTabs.empty() || _objLocks.empty() || _objLabels.empty()) return;
    // The shorter tab array sets the limit: with 4 active and 3 inactive objects, tabs 0 to 2 are
    // updated.
    const size_t tabs = std::min({_objActiveTabs.size(), _objInactiveTabs.size(), static_cast<size_t>(TAB_COUNT)});
    for (size_t i = 0; i < tabs; ++i) {
        const auto tab = static_cast<eNavigationTab>(i);
        const bool enabled = IsTabEnabled(tab);
        const bool active = tab == _activeTab;
        GlobalDefines::SetObjectActive(At(_objActiveTabs, i), active);
        GlobalDefines::SetObjectActive(At(_objInactiveTabs, i), !active);
        // The icon and the lock exclude each other and are set on inactive tabs alone; on the
        // active tab they keep their last state.
        if (!active) {
            GlobalDefines::SetObjectActive(At(_objInactiveIcons, i), enabled);
            GlobalDefines::SetObjectActive(At(_objLocks, i), !enabled);
        }
        GlobalDefines::SetObjectActive(At(_objLabels, i), enabled);
    }
}
