/*
 * Draws one level's marker on the map and opens the level's info popup when it is pressed.
 * Initialise loads the level and decides whether the marker celebrates a completion or plays an
 * unlock. UpdateMarker then runs at once and on every frame, comparing the marker's number with
 * the player's map level: lower is complete, equal is current, higher is locked. A press stores
 * the level and its objectives in ControllerRound for the popup and the round to use.
 */
#include "frontend/map/MapLevelMarker.h"
#include "frontend/levelflow/ScreenPopupLevelInfo.h"

#include "frontend/common/ScreenParts.h"

#include "online/analytics/game/ProjectAnalyticsFacade.h"
#include "progress/collections/ControllerCollections.h"
#include "round/controller/ControllerRound.h"
#include "round/data/GameData.h"
#include "round/format/GlobalDefines.h"
#include "round/services/TutorialSignals.h"

#include "framework/haptics/HapticManager.h"
#include "framework/screens/PopupHelpers.h"

#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/runtime/Time.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"

#include <cmath>
#include <string>

ENGINE_REGISTER_TYPE(MapLevelMarker)

using BraskEngine::PopupHelpers::PlaySound;
using ScreenParts::SetActive;

namespace {

// The current level pulses at 6 radians per second.
constexpr double PULSE_SPEED = 6;

}  // namespace

void MapLevelMarker::Describe(engine::TypeBuilder<MapLevelMarker>& type) {
    ENGINE_FIELD(type, _mapLevelNumber);
    ENGINE_FIELD(type, _rectTrans);
    ENGINE_FIELD(type, _txtLevelNumber);
    ENGINE_FIELD(type, _imgCurrentLevelMarker);
    ENGINE_FIELD(type, _transCurrentLevelRing);
    ENGINE_FIELD(type, _objComplete);
    ENGINE_FIELD(type, _objCompleteTutorial);
    ENGINE_FIELD(type, _objCurrent);
    ENGINE_FIELD(type, _objLocked);
    ENGINE_FIELD(type, _objLockedLid);
    ENGINE_FIELD(type, _animLockedLid);
    ENGINE_FIELD(type, _particleSystemLevelComplete).Method("OnBtnPress", &MapLevelMarker::OnBtnPress);
}

void MapLevelMarker::Initialise(bool newLevel) {
    const int n = _mapLevelNumber;
    // Number 0 and numbers above the highest level have no level to show, so the marker hides
    // itself and loads nothing.
    if (n == 0 || n > GameData::_pHighestLevel()) {
        SetActive(&GetGameObject(), false);
        return;
    }
    if (!_level) _level = GameData::GetLevel(n);
    const int mapLevel = ControllerCollections::_pMapLevel();
    // A special level stays hidden until the player reaches it; other markers keep the active
    // state they have.
    if (_level && _level->_pIsMapSpecial()) SetActive(&GetGameObject(), mapLevel >= n);
    ScreenParts::SetText(_txtLevelNumber.Get(), std::to_string(n));
    // Clears a burst left from an earlier visit before deciding whether a new one is due.
    if (engine::ParticleSystem* particles = _particleSystemLevelComplete.Get()) {
        SetActive(&particles->GetGameObject(), false);
        particles->Stop();
    }
    SetActive(_objLockedLid.Get(), false);
    _doUnlock = false;
    // With a new map level of 7, marker 6 plays the completion burst and marker 7 starts its
    // unlock; the others just update. Neither effect runs when the map level equals the level
    // count.
    if (newLevel && mapLevel != GameData::GetLevelCount()) {
        if (mapLevel == n + 1) {
            if (engine::ParticleSystem* particles = _particleSystemLevelComplete.Get()) {
                SetActive(&particles->GetGameObject(), true);
                particles->Stop();
                particles->Play(true);
            }
        } else if (mapLevel == n) {
            _doUnlock = true;
        }
    }
    UpdateMarker();
}

void MapLevelMarker::OnFrame() { UpdateMarker(); }

void MapLevelMarker::UpdateMarker() {
    const int n = _mapLevelNumber;
    const int mapLevel = ControllerCollections::_pMapLevel();
    // Alpha swings between 0.4 and 1.0 and the ring's scale between 0.8 and 1.0. Both use the same
    // sine, so they peak together, about once every 1.05 seconds (2 pi / 6).
    if (n == mapLevel) {
        const double t = engine::Time::TimeSinceStart();
        GameDefines::GlobalDefines::SetImageAlpha(_imgCurrentLevelMarker.Get(),
                                                  static_cast<float>(0.7 + 0.3 * std::sin(PULSE_SPEED * t)));
        if (_transCurrentLevelRing) {
            const auto scale = static_cast<float>(0.9 + 0.1 * std::sin(PULSE_SPEED * t));
            _transCurrentLevelRing->SetLocalScale({scale, scale, scale});
        }
    }
    if (_doUnlock) {
        const float before = _unlockTimer;
        _unlockTimer += engine::Time::DeltaTime();
        // Comparing the time before and after the step catches the one frame that crosses the
        // limit. If UNLOCK_TIME were 1, a step from 0.98 to 1.01 would fire, and the next would
        // not because it starts past 1.
        if (before < UNLOCK_TIME && _unlockTimer >= UNLOCK_TIME) {
            PlaySound("MAP_NEWLEVELUNLOCKED");
            BraskEngine::HapticManager::DoHaptic(BraskEngine::eHapticType::SUCCESS);
            SetActive(_objLockedLid.Get(), true);
            if (_animLockedLid) _animLockedLid->Play();
        }
    }
    // A marker whose level was not found counts as an ordinary level.
    const bool tutorial = _level && _level->_pIsTutorial();
    SetActive(_objComplete.Get(), n < mapLevel && !tutorial);
    SetActive(_objCompleteTutorial.Get(), n < mapLevel && tutorial);
    // During the unlock the current level is still drawn as locked; the two conditions are
    // opposites here, so exactly one of the two objects is on.
    SetActive(_objCurrent.Get(), n == mapLevel && !InsideUnlock());
    SetActive(_objLocked.Get(), n > mapLevel || (n == mapLevel && InsideUnlock()));
}

void MapLevelMarker::OnBtnPress() {
    const int n = _mapLevelNumber;
    const int mapLevel = ControllerCollections::_pMapLevel();
    ScreenPopupLevelInfo* info = ScreenPopupLevelInfo::_pInstance();
    // All refusals come before the first change, so a rejected press leaves ControllerRound as it
    // was.
    if (!_interactable || info == nullptr || n > mapLevel || !_level || !_level->_pIsMapClickable()) return;
    // A finished tutorial cannot be replayed: at map level 5, a tutorial at 3 is refused while an
    // ordinary level 3 opens.
    if (_level->_pIsTutorial() && n != mapLevel) return;
    TutorialSignals::ReportPotentialTap();
    // Level and objectives are set before the popup is shown, so what it reads on show belongs to
    // the pressed marker.
    ControllerRound::_pLevel(n);
    ControllerRound::_pObjectives(GameData::GetLevelObjectives(n));
    // A tutorial level's popup hides its close button, so the player cannot leave it that way.
    info->_pButtonCloseVisible(!_level->_pIsTutorial());
    ScreenParts::ShowPopupOverlay(info);
    PlaySound("GUI_SELECT");
    ProjectAnalyticsFacade::OnLevelSelect(n);
}
