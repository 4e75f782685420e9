/*
 * Turns two requests set before a show, a new level and a completed game, into what the map does
 * on that show, then clears them. OnShowScreen prepares the markers, zones, scale, cloud and any
 * pending message; OnFrame then runs the cloud timer down and, once it is out, opens the message
 * and frees scrolling. Taps and scrolling follow the permissions read at the show, while the daily
 * bonus and the self-opening level info are decided frame by frame.
 */
#include "frontend/map/ScreenMap.h"
#include "frontend/levelflow/ScreenPopupLevelInfo.h"
#include "frontend/levelflow/ScreenPopupNewFeature.h"

#include "frontend/common/DailyBonusPopup.h"
#include "frontend/common/ScreenParts.h"
#include "frontend/common/ScreenText.h"

#include "progress/collections/ControllerCollections.h"
#include "progress/dailybonus/ControllerDailyBonus.h"
#include "progress/permissions/ControllerPermissions.h"
#include "round/controller/ControllerRound.h"
#include "round/data/GameData.h"
#include "round/effects/ScreenLayerEffects.h"
#include "round/flow/GameFlowScreens.h"

#include "framework/screens/PopupHelpers.h"
#include "framework/sound/SoundFacade.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/runtime/Time.h"
#include "engine/ui/layout/VerticalLayoutGroup.h"
#include "engine/ui/widgets/ScrollRect.h"

ENGINE_REGISTER_TYPE(ScreenMap)

using BraskEngine::PopupHelpers::PlaySound;
using GameDefines::eFeature;
using eGameFlowState = ControllerGameFlow::eGameFlowState;

void ScreenMap::Describe(engine::TypeBuilder<ScreenMap>& type) {
    ENGINE_FIELD(type, _levelMarkers);
    ENGINE_FIELD(type, _objZones);
    ENGINE_FIELD(type, _scrollRect);
    ENGINE_FIELD(type, _vertLayoutGroup);
    ENGINE_FIELD(type, _rectTransMapScale);
    ENGINE_FIELD(type, _rectTransCloud);
    ENGINE_FIELD(type, _sprCompleteBanner);
}

void ScreenMap::OnCreate() {
    ScreenBaseProject::OnCreate();
    // Makes the first show centre on the current level even when no level was just opened.
    _firstShow = true;
    _newLevel = false;
    _showComplete = false;
}

void ScreenMap::OnNewScreensRegistered() {
    ScreenBaseProject::OnNewScreensRegistered();
    AddLayer(GameFlowScreens::Find(FrontEndScreens::LAYER_NAVIGATION));
    AddLayer(GameFlowScreens::Find(FrontEndScreens::LAYER_STATS));
    AddLayer(ScreenLayerEffects::_pInstance());
}

// Without a controller the answer is true for whatever is asked, so the self-opening level info,
// which needs LEVEL_SELECT locked, does not run then.
bool ScreenMap::Unlocked(eFeature feature) const {
    if (ControllerPermissions::_pInstance() != nullptr) return ControllerPermissions::CheckPermission(feature);
    return true;
}

int ScreenMap::CurrentLevel() { return ControllerCollections::GetMapLevelClampedToHighest(); }

// The result can lie past the last zone; Zone() then returns null and the cloud is hidden.
int ScreenMap::NextZone() { return ControllerCollections::LevelToZoneForMapSegments(CurrentLevel()) + 1; }

void ScreenMap::SetMapLevelMarkersInteractable(bool interactable) {
    for (const engine::Ref<MapLevelMarker>& marker : _levelMarkers) {
        if (marker) marker->_pInteractable(interactable);
    }
}

void ScreenMap::SetMapLevelMarkerIneractable(int index, bool interactable) {
    if (index < 0 || static_cast<size_t>(index) >= _levelMarkers.size()) return;
    if (MapLevelMarker* marker = _levelMarkers[static_cast<size_t>(index)].Get()) marker->_pInteractable(interactable);
}

engine::Vector2 ScreenMap::GetMapMarkerScreenPoint(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= _levelMarkers.size()) return engine::Vector2::ZERO;
    const MapLevelMarker* marker = _levelMarkers[static_cast<size_t>(index)].Get();
    if (marker == nullptr) return engine::Vector2::ZERO;
    return ScreenParts::ScreenPointOf(_pUiCamera(), marker->_pRectTrans());
}

void ScreenMap::OnShowScreen() {
    ScreenBaseProject::OnShowScreen();
    _interactable = true;
    _scrollable = true;
    // A computed scale is at least 1, so 0 makes UpdateAspect apply the scale and padding again on
    // this show.
    _oldScale = 0;
    if (ControllerPermissions::_pInstance() == nullptr) {
        engine::Log::Warning(std::string(LOG_TAG) +
                             "No permission controller: the map stays open for taps and scrolling");
    }
    if (!Unlocked(eFeature::LEVEL_SELECT)) {
        _interactable = false;
        _scrollable = false;
    }
    // This can only take scrolling away: with LEVEL_SELECT locked it is already off.
    if (!Unlocked(eFeature::MAP_SCROLL)) _scrollable = false;
    for (const engine::Ref<MapLevelMarker>& marker : _levelMarkers) {
        if (marker) marker->Initialise(_newLevel);
    }
    SetMapLevelMarkersInteractable(_interactable);
    UpdateZones();
    UpdateAspect();
    _autoOpenLevelInfoTimer = 0;
    _autoOpenedLevelInfo = false;
    _shouldShowZonePopup = false;
    _cloudTimer = 0;
    _cloudYPos = 0;
    // A completed game wins over a new level: with both set, the feature message and the cloud are
    // skipped, although the markers were already told of the new level.
    if (_showComplete) {
        InitialiseCompleteMessage();
    } else if (_newLevel) {
        InitialiseFeatureMessage();
        const int levelsPerZone = GameData::_pLevelsPerZone();
        // With 20 levels per zone, levels 1, 21 and 41 leave remainder 0 and start the cloud,
        // while level 20 leaves 19 and does not. The zone size is tested first because a remainder
        // by zero is undefined.
        if (levelsPerZone > 0 && (CurrentLevel() - 1) % levelsPerZone == 0) {
            _cloudYPos = CLOUD_TIME;
            _cloudTimer = CLOUD_TIME;
        }
    }
    CentreOnCurrentLevel();
    UpdateCloud(false);
    // Cleared only here because the marker set-up, the message choice and CentreOnCurrentLevel
    // above still read these flags.
    _newLevel = false;
    _showComplete = false;
    if (_scrollRect) _scrollRect->SetVertical(false);
    if (BraskEngine::SoundFacade::_pExists())
        BraskEngine::SoundFacade::_pInstance()->PlayMusic("MUSIC_FRONTEND", 0, false);
}

void ScreenMap::OnFrame() {
    ScreenBaseProject::OnFrame();
    UpdateAspect();
    UpdateCloud(true);
    // UpdateCloud has just run the timer down, so the message opens in the very frame it reaches
    // 0; without a cloud that is the first frame after the show.
    if (_cloudTimer <= 0 && _shouldShowZonePopup) {
        ScreenParts::ShowPopupOverlay(ScreenPopupNewFeature::_pInstance());
        _shouldShowZonePopup = false;
    }
    TryCollectDailyBonus();
    UpdateAutoOpenLevelInfo();
    if (_scrollRect) _scrollRect->SetVertical(_scrollable && _cloudTimer <= 0);
}

// The request outlives a showing tutorial popup: it is kept and tried again next frame. Otherwise
// one attempt uses it up, whether or not a bonus could be claimed.
void ScreenMap::TryCollectDailyBonus() {
    const BraskEngine::ScreenBase* tutorial = GameFlowScreens::Find("ScreenPopupFtue");
    if ((tutorial != nullptr && tutorial->_pIsShowing()) || !_tryCollectDailyBonus) return;
    BraskEngine::ScreenBase* popup = GameFlowScreens::Find(DailyBonusPopup::NAME);
    auto* dailyBonus = dynamic_cast<DailyBonusPopup::IDailyBonusPopup*>(popup);
    ControllerDailyBonus* controller = ControllerDailyBonus::_pInstance();
    // The popup is checked before the claim, so a missing or already showing popup leaves the
    // bonus unclaimed.
    if (dailyBonus != nullptr && controller != nullptr && Unlocked(eFeature::DAILY_BONUS) &&
        ControllerDailyBonus::_pCanClaim() && !popup->_pIsShowing()) {
        uint64_t coins = 0;
        uint64_t gems = 0;
        controller->Claim(coins, gems);
        dailyBonus->Initialise(coins, gems);
        ScreenParts::ShowPopupOverlay(popup);
    }
    _tryCollectDailyBonus = false;
}

void ScreenMap::UpdateAutoOpenLevelInfo() {
    // Time counts only while LEVEL_SELECT is locked, and the popup opens once per show, since
    // OnShowScreen resets both the timer and the flag.
    if (_autoOpenedLevelInfo || Unlocked(eFeature::LEVEL_SELECT)) return;
    _autoOpenLevelInfoTimer += engine::Time::DeltaTime();
    if (_autoOpenLevelInfoTimer < AUTO_OPEN_LEVEL_INFO_TIME) return;
    const int level = CurrentLevel();
    // The round gets its level and objectives before the popup that presents them opens.
    ControllerRound::_pLevel(level);
    ControllerRound::_pObjectives(GameData::GetLevelObjectives(level));
    if (ScreenPopupLevelInfo* info = ScreenPopupLevelInfo::_pInstance()) {
        info->_pButtonCloseVisible(false);
        ScreenParts::ShowPopupOverlay(info);
    }
    PlaySound("GUI_SELECT");
    _autoOpenedLevelInfo = true;
}

void ScreenMap::InitialiseCompleteMessage() {
    if (!GameData::_pCompleteMessageEnabled()) return;
    // Compares the unclamped map level, since CurrentLevel() could not exceed the highest. With a
    // highest level of 200, a map level of 201 gives MAP_ENDGAME.
    const char* key = ControllerCollections::_pMapLevel() > GameData::_pHighestLevel() ? "MAP_ENDGAME"
                      : GameData::_pIncludeBonusLevels()                               ? "MAP_COMPLETE_FINAL"
                                                                                       : "MAP_COMPLETE";
    if (ScreenPopupNewFeature* popup = ScreenPopupNewFeature::_pInstance()) {
        popup->Initialise(ScreenText::Localise(key), nullptr, ScreenParts::FindSprite(_sprCompleteBanner));
    }
    _shouldShowZonePopup = true;
}

void ScreenMap::InitialiseFeatureMessage() {
    const std::shared_ptr<const Level> level = GameData::GetLevel(CurrentLevel());
    if (!level || !level->_pShowFeaturePopup()) return;
    // The title is tested as text: any title containing EVENTS is held back while events are
    // disabled.
    if (level->_pFeatureTitle().find("EVENTS") != std::string::npos && !GameData::_pEventsEnabled()) return;
    if (ScreenPopupNewFeature* popup = ScreenPopupNewFeature::_pInstance()) {
        popup->Initialise(ScreenText::Localise(level->_pFeatureMessage()),
                          ScreenParts::FindSprite(level->_pFeatureSprite()),
                          ScreenParts::FindSprite(level->_pFeatureBanner()));
    }
    // Only marks the message as pending; OnFrame opens it when the cloud timer is out.
    _shouldShowZonePopup = true;
}

void ScreenMap::OnDeviceBackButtonPressed(bool& isHandled) {
    if (isHandled) return;
    isHandled = true;
    ScreenParts::SetGameFlowState(eGameFlowState::MAIN_MENU);
}
