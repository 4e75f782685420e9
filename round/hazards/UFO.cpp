/*
 * Drives the UFO from two pieces of state, the firing flag and the target card. OnFrame gives
 * firing priority, then the case of no target, then tracking, and the branch taken decides the
 * beams and whether the UFO moves. The public methods mostly record intent: _pCard picks a target,
 * SetFiring starts the timers, and the position methods store _destPosition. Initialise resets all
 * this for a round, while OnStart measures the beam widths that the later sizing depends on.
 */
#include "round/hazards/UFO.h"

#include "round/format/GlobalDefines.h"
#include "round/hazards/HazardPlaces.h"
#include "round/screens/ScreenGame.h"
#include "round/sound/OneShotSound.h"

#include "utilities/extensions/ExtensionMethods.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Transform.h"
#include "engine/math/PerlinNoise.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/runtime/Time.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/widgets/Image.h"

#include <algorithm>
#include <cmath>
#include <optional>

using GameDefines::GlobalDefines;

ENGINE_REGISTER_TYPE(UFO)

namespace {

constexpr float TILT_DEGREES = 25;
constexpr float TILT_NOISE_SPEED = 2;
constexpr float HOVER_HEIGHT = 20;
constexpr float HOVER_SPEED = 8;
constexpr float HOME_SPEED = 3500;
constexpr float TRACKING_SPEED = 5000;
// The UFO flies above the card's column at this height of its area; the beams reach down to 100 above the card.
constexpr float TRACKING_HEIGHT = 1000;
constexpr float BEAM_GAP = 100;
constexpr float FLICKER_MIN_ALPHA = 0.75f;

// Null for a missing picture as well as for a transform that is not a rectangle, so callers need
// one check.
engine::RectTransform* RectOf(const engine::Image* image) {
    return image != nullptr ? dynamic_cast<engine::RectTransform*>(&image->GetTransform()) : nullptr;
}

void ShowBeam(const engine::Image* beam, bool shown) {
    if (beam != nullptr) GlobalDefines::SetObjectActive(&beam->GetGameObject(), shown);
}

void SizeBeam(const engine::Image* beam, float width, float height) {
    if (engine::RectTransform* rect = RectOf(beam)) rect->SetSizeDelta({width, height});
}

}  // namespace

void UFO::Describe(engine::TypeBuilder<UFO>& type) {
    ENGINE_FIELD(type, _positionMarkers);
    ENGINE_FIELD(type, _positionsParent);
    ENGINE_FIELD(type, _beamStage2);
    ENGINE_FIELD(type, _beamStage3);
    ENGINE_FIELD(type, _rectTransUFO);
    ENGINE_FIELD(type, _rectTransHover);
    ENGINE_FIELD(type, _rectTransImage);
}

void UFO::Initialise() {
    _holdWhileFiring = false;
    _beamHeight = 0;
    _card = nullptr;
    _holdWhileFiringCounter = 0;
    _beamAlpha = 1;
    _positions = HazardPlaces::ReadPositions(_positionMarkers);
    GlobalDefines::SetObjectActive(_positionsParent.Get(), false);
    ShowBeam(_beamStage3.Get(), false);
    _destPosition = engine::Vector3::ZERO;
    SetNewPosition(0);
    _lastUfoPositionIndex = 0;
    if (_rectTransUFO) _rectTransUFO->SetLocalPosition(_destPosition);
}

void UFO::OnStart() {
    // Measured once, because UpdateFiring later narrows the stage 3 rectangle and its size can
    // then no longer serve as the full width.
    const engine::RectTransform* stage2 = RectOf(_beamStage2.Get());
    const engine::RectTransform* stage3 = RectOf(_beamStage3.Get());
    _beamWidthStage2 = stage2 != nullptr ? stage2->GetSizeDelta().x : 0;
    _beamWidthStage3 = stage3 != nullptr ? stage3->GetSizeDelta().x : 0;
}

void UFO::SetNewPosition(int index) {
    if (index < 0 || static_cast<size_t>(index) >= _positions.size()) return;
    _lastUfoPositionIndex = index;
    _destPosition = _positions[static_cast<size_t>(index)];
    PlayOneShotSound("GAME_UFO_MOVE");
}

void UFO::SetNewRandomPosition() {
    if (const std::optional<int> index =
            HazardPlaces::DrawAwayFromHome(static_cast<int>(_positions.size()), _lastUfoPositionIndex)) {
        SetNewPosition(*index);
    }
}

// Lasts until the next frame when a target is being tracked, since AimAtCard then writes its own
// destination.
void UFO::SetCardPosition(engine::Vector2 position) { _destPosition = {position.x, position.y, 0}; }

void UFO::SetFiring() {
    _holdWhileFiring = true;
    _holdWhileFiringCounter = FIRING_TIME;
    _beamAlpha = 1;
    PlayOneShotSound("GAME_UFO_ZAP");
}

// The beam fades by 1 per second, so this turns false after about 1 second, while the UFO is held
// in place until the 1.3 seconds of FIRING_TIME are over.
bool UFO::IsFiring() const { return _holdWhileFiring && _beamAlpha > 0; }

void UFO::OnFrame() {
    if (ScreenGame::_pInstance() == nullptr) return;
    const auto time = static_cast<float>(engine::Time::TimeSinceStart());
    if (_rectTransImage) {
        // Noise of 0.5 leaves the picture level; 0 and 1 tilt it by 12.5 degrees to either side.
        const float tilt = (engine::PerlinNoise(0, TILT_NOISE_SPEED * time) - 0.5f) * TILT_DEGREES;
        _rectTransImage->SetLocalRotation(engine::Quaternion::Euler(0, 0, tilt));
    }
    if (_rectTransHover) _rectTransHover->SetLocalPosition({0, HOVER_HEIGHT * std::sin(HOVER_SPEED * time), 0});
    if (!_rectTransUFO) return;

    const float deltaTime = engine::Time::DeltaTime();
    // Returning here skips AimAtCard and the move, so the UFO and the beam height stay as they
    // were when the zap began.
    if (_holdWhileFiring) {
        UpdateFiring(deltaTime);
        return;
    }
    if (!_card) {
        ShowBeam(_beamStage2.Get(), false);
        ShowBeam(_beamStage3.Get(), false);
        MoveTowardsDestination(HOME_SPEED * deltaTime);
        return;
    }
    if (_card->_ufoTarget) {
        AimAtCard();
    } else {
        // The target left play before the zap: the UFO goes home and fires nothing.
        _card = nullptr;
        SetNewPosition(0);
    }
    // After the target is given up, this first step home still uses the tracking speed; HOME_SPEED
    // applies from the next frame.
    MoveTowardsDestination(TRACKING_SPEED * deltaTime);
    // Tested again because the branch above may just have cleared _card.
    const bool aimed = _card && _card->_ufoTarget;
    // MoveTowards ends exactly on its goal, so equality means arrived; while the card outruns the
    // UFO the beam stays hidden.
    ShowBeam(_beamStage2.Get(), aimed && _rectTransUFO->GetLocalPosition() == _destPosition);
}

void UFO::UpdateFiring(float deltaTime) {
    ShowBeam(_beamStage3.Get(), true);
    ShowBeam(_beamStage2.Get(), false);
    _beamAlpha = std::max(_beamAlpha - deltaTime, 0.0f);
    if (engine::Image* beam = _beamStage3.Get()) ExtensionMethods::SetAlpha(*beam, _beamAlpha);
    // The width follows the fade, so at alpha 0.5 the beam is half as wide, and at 0 it has
    // closed.
    SizeBeam(_beamStage3.Get(), _beamWidthStage3 * _beamAlpha, _beamHeight);
    _holdWhileFiringCounter = std::max(_holdWhileFiringCounter - deltaTime, 0.0f);
    if (_holdWhileFiringCounter > 0) return;
    _holdWhileFiring = false;
    SetNewPosition(0);
    ShowBeam(_beamStage3.Get(), false);
}

void UFO::AimAtCard() {
    // OnFrame has already checked that the play screen exists.
    const ScreenGame* screen = ScreenGame::_pInstance();
    const engine::RectTransform* area = screen->_pRectTransUfo();
    if (screen->_pUiCamera() == nullptr || area == nullptr) return;
    const engine::Vector2 point =
        engine::RectTransformUtility::WorldToScreenPoint(screen->_pUiCamera(), _card->GetTransform().GetPosition());
    const std::optional<engine::Vector2> local =
        engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*area, point, screen->_pUiCamera());
    // With no mapping, the last destination and beam size are kept for this frame.
    if (!local) return;
    // A card at local y 300 gives 1000 - 300 - 100 = 600.
    _beamHeight = TRACKING_HEIGHT - local->y - BEAM_GAP;
    SizeBeam(_beamStage2.Get(), _beamWidthStage2, _beamHeight);
    SizeBeam(_beamStage3.Get(), _beamWidthStage3, _beamHeight);
    if (engine::Image* beam = _beamStage2.Get()) {
        ExtensionMethods::SetAlpha(*beam, engine::Random::Range(FLICKER_MIN_ALPHA, 1.0f));
    }
    if (engine::Image* beam = _beamStage3.Get()) ExtensionMethods::SetAlpha(*beam, 1);
    _destPosition = {local->x, TRACKING_HEIGHT, 0};
}

// Needs _rectTransUFO; OnFrame returns before it reaches a call when that is missing.
void UFO::MoveTowardsDestination(float maxDistance) {
    _rectTransUFO->SetLocalPosition(
        engine::Vector3::MoveTowards(_rectTransUFO->GetLocalPosition(), _destPosition, maxDistance));
}
