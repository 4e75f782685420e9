#pragma once

#include "progress/services/TutorialScreens.h"
#include "round/cards/GameDefines.h"
#include "round/services/FrontEndScreens.h"

#include "framework/screens/ScreenBaseProject.h"

#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Vector2.h"

#include <array>
#include <vector>

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

// The hub's tab bar: switches between the map, the upgrades, the events and the shop, shows which tabs the
// player's progress still locks, and lets the tutorial block tabs and point at them. The editor arrays are
// indexed by eNavigationTab.
class ScreenLayerNavigation final : public ScreenBaseProject<ScreenLayerNavigation>,
                                    public FrontEndScreens::INavigationLayer,
                                    public TutorialScreens::INavigationHooks {
    ENGINE_TYPE(ScreenLayerNavigation, ScreenBaseProject<ScreenLayerNavigation>)
public:
    static constexpr const char* TYPE_NAME = "ScreenLayerNavigation";
    static constexpr int TAB_COUNT = 4;

    ScreenLayerNavigation() = default;
    static void Describe(engine::TypeBuilder<ScreenLayerNavigation>& type);

    void OnBtnHome();
    void OnBtnUpgrades();
    void OnBtnEvents();
    void OnBtnShop();
    // The tab button's screen point; the zero point for an index outside the buttons or a missing one.
    engine::Vector2 GetButtonScreenPoint(int index) const;
    engine::Vector2 GetButtonScreenPoint(GameDefines::eNavigationTab tab) const override {
        return GetButtonScreenPoint(static_cast<int>(tab));
    }
    // The tab is 0 to 3.
    void SetClickableTab(GameDefines::eNavigationTab tab, bool clickable) override;
    GameDefines::eNavigationTab _pActiveTab() const override { return _activeTab; }
    void _pActiveTab(GameDefines::eNavigationTab tab) override { _activeTab = tab; }
    void SetActiveTab(int tab) { _activeTab = static_cast<GameDefines::eNavigationTab>(tab); }
    // The tab enabled rule of the player's progress.
    static bool IsTabEnabled(GameDefines::eNavigationTab tab);

    // Editor values.
    std::vector<engine::Ref<engine::GameObject>> _objActiveTabs;
    std::vector<engine::Ref<engine::GameObject>> _objInactiveTabs;
    std::vector<engine::Ref<engine::GameObject>> _objNotifications;
    std::vector<engine::Ref<engine::GameObject>> _objLocks;
    std::vector<engine::Ref<engine::GameObject>> _objInactiveIcons;
    std::vector<engine::Ref<engine::GameObject>> _objLabels;
    std::vector<engine::Ref<engine::RectTransform>> _rectTransButtons;

    GameDefines::eNavigationTab _activeTab = GameDefines::eNavigationTab::HOME;
    std::array<bool, TAB_COUNT> _clickableTabs{true, true, true, true};

protected:
    void OnShowScreen() override;
    void OnFrame() override;

private:
    bool MayPress(GameDefines::eNavigationTab tab) const;
    static void ShowTabScreen(BraskEngine::ScreenBase* screen);
};
