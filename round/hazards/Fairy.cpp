/*
 * Moves the fairy through a single destination: the position methods just store _destPosition and
 * the place index, and OnFrame carries the rectangle towards it, so a call made in mid-flight
 * redirects the fairy from wherever it is. Initialise has to run first, since it fills _positions;
 * until then the position methods find no place and do nothing. The hover sway and the flight
 * frames go on whether or not the fairy is travelling.
 */
#include "round/hazards/Fairy.h"

#include "round/format/GlobalDefines.h"
#include "round/hazards/HazardPlaces.h"
#include "round/screens/ScreenGame.h"
#include "round/sound/OneShotSound.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/runtime/Time.h"
#include "engine/ui/widgets/Image.h"

#include <array>
#include <cmath>
#include <optional>

using GameDefines::GlobalDefines;

ENGINE_REGISTER_TYPE(Fairy)

namespace {

constexpr float HOVER_RANGE = 20;
constexpr float HOVER_SPEED_X = 6;
constexpr float HOVER_SPEED_Y = 8;
constexpr float FLIGHT_SPEED = 3500;
constexpr float FLIGHT_FRAMES_PER_SECOND = 20;
constexpr float GIGGLE_DELAY = 0.4f;
constexpr std::array<const char*, 3> GIGGLES = {"GAME_FAIRYGIGGLES1", "GAME_FAIRYGIGGLES2", "GAME_FAIRYGIGGLES3"};

}  // namespace

void Fairy::Describe(engine::TypeBuilder<Fairy>& type) {
    ENGINE_FIELD(type, _positionMarkers);
    ENGINE_FIELD(type, _positionsParent);
    ENGINE_FIELD(type, _rectTransFairy);
    ENGINE_FIELD(type, _rectTransHover);
    ENGINE_FIELD(type, _imgFairy);
    ENGINE_FIELD(type, _sprFlightFrames);
    ENGINE_FIELD(type, _precastVFX);
    ENGINE_FIELD(type, _magicBlastVFX);
}

void Fairy::Initialise() {
    _positions = HazardPlaces::ReadPositions(_positionMarkers);
    GlobalDefines::SetObjectActive(_positionsParent.Get(), false);
    // With no marker to read, SetNewPosition(0) returns early and this zero stays as the
    // destination.
    _destPosition = engine::Vector3::ZERO;
    // The last place is the previous round's: coming home from elsewhere is heard.
    SetNewPosition(0);
    // Covers the case of no places, where SetNewPosition leaves the old index standing.
    _lastPositionIndex = 0;
    if (_rectTransFairy) _rectTransFairy->SetLocalPosition(_destPosition);
    if (engine::ParticleSystem* blast = _magicBlastVFX.Get()) {
        GlobalDefines::SetObjectActive(&blast->GetGameObject(), false);
        blast->Stop();
    }
}

void Fairy::OnStart() { _frame = 0; }

void Fairy::SetNewPosition(int index) {
    if (index < 0 || static_cast<size_t>(index) >= _positions.size()) return;
    const int before = _lastPositionIndex;
    _destPosition = _positions[static_cast<size_t>(index)];
    _lastPositionIndex = index;
    if (index != before) MoveSFX();
}

void Fairy::SetNewRandomPosition() {
    const std::optional<int> index =
        HazardPlaces::DrawAwayFromHome(static_cast<int>(_positions.size()), _lastPositionIndex);
    if (!index) return;
    // The draw never returns the current place, so the sounds need no change test here.
    _lastPositionIndex = *index;
    _destPosition = _positions[static_cast<size_t>(*index)];
    MoveSFX();
}

void Fairy::MoveSFX() {
    PlayOneShotSound("GAME_UFO_MOVE");
    PlayOneShotSound(GIGGLES[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(GIGGLES.size())))],
                     GIGGLE_DELAY);
}

void Fairy::ShowPrecastVFX(bool show) { GlobalDefines::SetObjectActive(_precastVFX.Get(), show); }

void Fairy::MagicBlastVFX() {
    engine::ParticleSystem* blast = _magicBlastVFX.Get();
    if (blast == nullptr) return;
    // Initialise leaves this object hidden, so it is shown before Play; the Stop in between ends a
    // blast from an earlier cast first.
    GlobalDefines::SetObjectActive(&blast->GetGameObject(), true);
    blast->Stop();
    blast->Play();
}

void Fairy::OnFrame() {
    if (ScreenGame::_pInstance() == nullptr) return;
    const auto time = static_cast<float>(engine::Time::TimeSinceStart());
    const float deltaTime = engine::Time::DeltaTime();
    if (_rectTransHover) {
        // The two speeds differ, so the sway follows a looping curve within 20 units each way
        // rather than a straight diagonal.
        _rectTransHover->SetLocalPosition(
            {HOVER_RANGE * std::sin(HOVER_SPEED_X * time), HOVER_RANGE * std::sin(HOVER_SPEED_Y * time), 0});
    }
    if (_rectTransFairy) {
        _rectTransFairy->SetLocalPosition(
            engine::Vector3::MoveTowards(_rectTransFairy->GetLocalPosition(), _destPosition, FLIGHT_SPEED * deltaTime));
    }
    if (!_imgFairy || _sprFlightFrames.empty()) return;
    const auto count = static_cast<float>(_sprFlightFrames.size());
    _frame += FLIGHT_FRAMES_PER_SECOND * deltaTime;
    // fmod keeps the index below the frame count even after a long frame: with 4 pictures, 3.5
    // plus 20 * 0.1 gives 5.5, wraps to 1.5 and shows picture 1.
    _frame = std::fmod(_frame, count);
    _imgFairy->SetSprite(_sprFlightFrames[static_cast<size_t>(_frame)]);
}
