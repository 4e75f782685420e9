#pragma once

#include "progress/services/TutorialScreens.h"
#include "round/services/FrontEndScreens.h"

#include "framework/screens/ScreenBaseProject.h"
#include "framework/screens/ScreenFacade.h"
#include "framework/startup/Facades.h"

#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Canvas.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>

// Stand-ins of the front-end screens the map and popup lessons drive (the map, its tab bar, the upgrades
// screen, the level-info and boosts popups), registered under their names. Each keeps what the lesson sets
// through its hooks, and its Press operations act as the screen's buttons would: only while the lesson lets
// them. These tests are to be pointed at the front end's own screens once they are in the build.
namespace tutorial_testing {

using GameDefines::eBoost;
using GameDefines::eNavigationTab;

class TestNavigation final : public ScreenBaseProject<TestNavigation>,
                             public FrontEndScreens::INavigationLayer,
                             public TutorialScreens::INavigationHooks {
    ENGINE_TYPE(TestNavigation, ScreenBaseProject<TestNavigation>)
public:
    eNavigationTab _pActiveTab() const override { return _activeTab; }
    void _pActiveTab(eNavigationTab tab) override { _activeTab = tab; }
    void SetClickableTab(eNavigationTab tab, bool clickable) override {
        _clickable[static_cast<size_t>(tab)] = clickable;
    }
    engine::Vector2 GetButtonScreenPoint(eNavigationTab tab) const override {
        return {135.0f + 270.0f * static_cast<float>(tab), 80.0f};
    }
    bool Clickable(eNavigationTab tab) const { return _clickable[static_cast<size_t>(tab)]; }
    // A tap on the tab bar at `point`: the tab there acts when it takes taps. Answers whether one acted.
    bool Press(engine::Vector2 point);

private:
    eNavigationTab _activeTab = eNavigationTab::HOME;
    std::array<bool, 4> _clickable{true, true, true, true};
};

class TestMap final : public ScreenBaseProject<TestMap>, public TutorialScreens::IMapHooks {
    ENGINE_TYPE(TestMap, ScreenBaseProject<TestMap>)
public:
    void SetMapLevelMarkersInteractable(bool interactable) override {
        _allMarkers = interactable;
        _markers.clear();
    }
    void SetMapLevelMarkerIneractable(int level, bool interactable) override { _markers[level] = interactable; }
    engine::Vector2 GetMapMarkerScreenPoint(int level) const override {
        return {100.0f + 40.0f * static_cast<float>(level), 900.0f};
    }
    bool _pShouldShowZonePopup() const override { return _zonePopup; }
    bool MarkerInteractable(int level) const {
        const auto found = _markers.find(level);
        return found != _markers.end() ? found->second : _allMarkers;
    }
    // A tap on the map at `point`: the marker there opens the level-info popup when it takes taps.
    bool Press(engine::Vector2 point);
    bool _zonePopup = false;

private:
    bool _allMarkers = true;
    std::map<int, bool> _markers;
};

class TestUpgrades final : public ScreenBaseProject<TestUpgrades>, public TutorialScreens::IUpgradesHooks {
    ENGINE_TYPE(TestUpgrades, ScreenBaseProject<TestUpgrades>)
public:
    static constexpr int SLOTS = 13;
    void SetAllSlotsButtonActive(bool active) override { _slotButtons.fill(active); }
    void SetSlotButtonActive(int slot, bool active) override { _slotButtons.at(static_cast<size_t>(slot)) = active; }
    void SetScrollRectActive(bool active) override { _scrolls = active; }
    void SetScrollPosition(float position) override { _scrollPosition = position; }
    engine::Vector2 GetUpgradeButtonScreenPoint(int slot) const override {
        return {900.0f, 1700.0f - 100.0f * static_cast<float>(slot)};
    }
    bool _pBackFtue() const override { return _backFtue; }
    void _pBackFtue(bool backFtue) override { _backFtue = backFtue; }
    // A tap on the list at `point`: the purchase button there buys its upgrade when it is on.
    bool Press(engine::Vector2 point);

    std::array<bool, SLOTS> _slotButtons{};
    bool _scrolls = true;
    float _scrollPosition = 1;
    bool _backFtue = false;
};

class TestLevelInfo final : public ScreenBaseProject<TestLevelInfo> {
    ENGINE_TYPE(TestLevelInfo, ScreenBaseProject<TestLevelInfo>)
};

class TestBoosts final : public ScreenBaseProject<TestBoosts>, public TutorialScreens::IBoostsPopupHooks {
    ENGINE_TYPE(TestBoosts, ScreenBaseProject<TestBoosts>)
public:
    void ShowBtnBack(bool show) override { _backShown = show; }
    void InteractableBtnStartGame(bool interactable) override { _startInteractable = interactable; }
    void SetBuyButtonsInteractable(bool interactable) override { _buyInteractable.fill(interactable); }
    void _pBoostFree(eBoost boost, bool free) override { _free.at(static_cast<size_t>(boost)) = free; }
    void _pBoostGemsInteractable(eBoost boost, bool interactable) override {
        _buyInteractable.at(static_cast<size_t>(boost)) = interactable;
    }
    bool _pFromReplay() const override { return _fromReplay; }
    bool _pStartPressed() const override { return _startPressed; }
    engine::Vector2 GetFrenzyBuyCoinsScreenPoint() const override { return {300, 1000}; }
    engine::Vector2 GetBtnStartScreenPoint() const override { return {540, 400}; }
    // A tap at `point`: the Frenzy buy button takes one (free or not) when usable, the start button starts.
    bool Press(engine::Vector2 point);

    bool _backShown = true;
    bool _startInteractable = true;
    std::array<bool, 4> _buyInteractable{true, true, true, true};
    std::array<bool, 4> _free{};
    bool _fromReplay = false;
    bool _startPressed = false;
};

// Registers a stand-in screen under `name` in the running game's screen facade; null (with a test failure)
// when it cannot.
template <class Screen>
Screen* RegisterStandIn(engine::Engine& game, const std::string& name) {
    game.GetResources().RegisterTemplate("Tests/" + name, [](engine::GameObject& root) {
        root.AddComponent<engine::Canvas>();
        root.AddComponent<Screen>();
    });
    engine::GameObject* prefab = game.GetResources().LoadTemplate("Tests/" + name);
    BraskEngine::ScreenFacade* facade = BraskEngine::Facades<BraskEngine::ScreenFacade>::Instance();
    EXPECT_NE(prefab, nullptr);
    EXPECT_NE(facade, nullptr);
    if (prefab == nullptr || facade == nullptr) return nullptr;
    return dynamic_cast<Screen*>(facade->LoadScreenPrefab(prefab->GetComponent<Screen>()));
}

// Registers the map, tab bar, upgrades screen and level-info popup stand-ins.
void RegisterMapStandIns(engine::Engine& game);

}  // namespace tutorial_testing
