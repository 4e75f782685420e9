#pragma once

#include "frontend/map/MapLevelMarker.h"
#include "progress/services/TutorialScreens.h"

#include "round/services/FrontEndScreens.h"

#include "framework/screens/ScreenBaseProject.h"

#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Vector2.h"

#include <string>
#include <vector>

namespace engine {
class GameObject;
class RectTransform;
class ScrollRect;
class VerticalLayoutGroup;
}  // namespace engine

// The level map: a vertical scroll view of level markers stacked in map zones. A tap on an unlocked marker
// opens the level info popup. The map plays the unlock of a newly opened level, lifts the cloud cover off a
// newly opened zone, shows the new-feature and game-complete messages, claims the daily bonus when the player
// arrives from the main menu, and, while the level-select feature is locked, opens the current level's info
// popup by itself.
//
// ScreenMap.cpp holds the life cycle, the show and the per-frame order; ScreenMapLayout.cpp the zones, the
// cloud, the aspect and the centring.
class ScreenMap final : public ScreenBaseProject<ScreenMap>,
                        public FrontEndScreens::IMap,
                        public TutorialScreens::IMapHooks {
    ENGINE_TYPE(ScreenMap, ScreenBaseProject<ScreenMap>)

public:
    static constexpr const char* TYPE_NAME = "ScreenMap";
    static constexpr const char* LOG_TAG = "[ScreenMap] ";
    static constexpr float AUTO_OPEN_LEVEL_INFO_TIME = 2.0f;
    static constexpr float REFERENCE_ASPECT = 0.75f;
    static constexpr int BOTTOM_PADDING = 512;
    static constexpr float CLOUD_LIFT_SPEED = 0.35f;
    static constexpr float CLOUD_TIME = 1.0f;

    ScreenMap() = default;
    static void Describe(engine::TypeBuilder<ScreenMap>& type);

    void Initialise() override { _newLevel = false; }
    void SetMapLevelMarkersInteractable(bool interactable) override;
    void SetMapLevelMarkerIneractable(int index, bool interactable) override;
    engine::Vector2 GetMapMarkerScreenPoint(int index) const override;
    void SetMapScrollable(bool scrollable) { _scrollable = scrollable; }

    bool _pNewLevel() const { return _newLevel; }
    void _pNewLevel(bool newLevel) { _newLevel = newLevel; }
    bool _pShowComplete() const { return _showComplete; }
    void _pShowComplete(bool showComplete) { _showComplete = showComplete; }
    bool _pTryCollectDailyBonus() const override { return _tryCollectDailyBonus; }
    void _pTryCollectDailyBonus(bool tryCollect) override { _tryCollectDailyBonus = tryCollect; }
    bool _pInteractable() const { return _interactable; }
    void _pInteractable(bool interactable) { _interactable = interactable; }
    bool _pScrollable() const { return _scrollable; }
    void _pScrollable(bool scrollable) { _scrollable = scrollable; }
    bool _pShouldShowZonePopup() const override { return _shouldShowZonePopup; }

    // Editor values.
    std::vector<engine::Ref<MapLevelMarker>> _levelMarkers;
    std::vector<engine::Ref<engine::GameObject>> _objZones;
    engine::Ref<engine::ScrollRect> _scrollRect;
    engine::Ref<engine::VerticalLayoutGroup> _vertLayoutGroup;
    engine::Ref<engine::RectTransform> _rectTransMapScale;
    engine::Ref<engine::RectTransform> _rectTransCloud;
    std::string _sprCompleteBanner;

protected:
    void OnCreate() override;
    void OnNewScreensRegistered() override;
    void OnShowScreen() override;
    void OnExitScreen() override { ScreenBaseProject::OnExitScreen(); }
    void OnScreenShowComplete() override { ScreenBaseProject::OnScreenShowComplete(); }
    void OnFrame() override;
    void OnDeviceBackButtonPressed(bool& isHandled) override;

private:
    // Whether a feature is unlocked. Without the permission controller the map logs it once per show and
    // stays usable, so that a missing controller does not pass for the tutorial's locked map.
    bool Unlocked(GameDefines::eFeature feature) const;
    // The map level clamped to the highest level.
    static int CurrentLevel();
    // The zone after the current level's: the first one not yet reached.
    static int NextZone();

    void UpdateZones();
    void UpdateAspect();
    void UpdateCloud(bool advanceTimers);
    void CentreOnCurrentLevel();
    void InitialiseCompleteMessage();
    void InitialiseFeatureMessage();
    void TryCollectDailyBonus();
    void UpdateAutoOpenLevelInfo();
    engine::GameObject* Zone(int index) const;

    bool _newLevel = false;
    bool _showComplete = false;
    bool _firstShow = true;
    bool _interactable = true;
    bool _scrollable = true;
    float _autoOpenLevelInfoTimer = 0;
    bool _autoOpenedLevelInfo = false;
    bool _shouldShowZonePopup = false;
    float _cloudYPos = 0;
    float _cloudTimer = 0;
    float _oldScale = 0;
    bool _tryCollectDailyBonus = false;
};
