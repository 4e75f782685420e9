#pragma once

#include "round/cards/DisplayCard.h"

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <vector>

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Transform;
}  // namespace engine

// The UFO of the play screen: it hovers over the play area, moves between fixed places (the first marker is
// home), flies over the card the round has chosen, tracks it with one beam and beams it away with the other.
// When it moves and fires is the round's decision (ControllerRound's UFO step through the play screen); the
// actor decides only its motion, its beams and its sounds. Nothing moves without the play screen.
class UFO : public engine::Component {
    ENGINE_TYPE(UFO, engine::Component)

public:
    static constexpr const char* TYPE_NAME = "UFO";
    // Seconds of the firing beam.
    static constexpr float FIRING_TIME = 1.3f;

    UFO() = default;
    static void Describe(engine::TypeBuilder<UFO>& type);

    // At round start: home at once, beams off, no target.
    void Initialise();
    // Flies to that place (ignored outside the places); the move sound plays even when it is already there.
    void SetNewPosition(int index);
    // Flies to a place other than home and other than the current one; with no such place it stays put.
    void SetNewRandomPosition();
    void SetCardPosition(engine::Vector2 position);
    // The firing beam for FIRING_TIME seconds, then home.
    void SetFiring();
    bool IsFiring() const;

    DisplayCard* _pCard() const { return _card.Get(); }
    void _pCard(DisplayCard* card) { _card = card; }
    int _pLastUfoPositionIndex() const { return _lastUfoPositionIndex; }
    engine::Vector3 _pDestPosition() const { return _destPosition; }

    // Scene elements (each may be missing and is then skipped).
    std::vector<engine::Ref<engine::Transform>> _positionMarkers;
    engine::Ref<engine::GameObject> _positionsParent;
    engine::Ref<engine::Image> _beamStage2;
    engine::Ref<engine::Image> _beamStage3;
    engine::Ref<engine::RectTransform> _rectTransUFO;
    engine::Ref<engine::RectTransform> _rectTransHover;
    engine::Ref<engine::RectTransform> _rectTransImage;

protected:
    void OnStart() override;
    void OnFrame() override;

private:
    void UpdateFiring(float deltaTime);
    // Aims at the target: true when the target's screen point maps into the play screen's UFO area.
    void AimAtCard();
    void MoveTowardsDestination(float maxDistance);

    std::vector<engine::Vector3> _positions;
    engine::Vector3 _destPosition;
    engine::Ref<DisplayCard> _card;
    bool _holdWhileFiring = false;
    float _holdWhileFiringCounter = 0;
    float _beamAlpha = 1;
    float _beamHeight = 0;
    float _beamWidthStage2 = 0;
    float _beamWidthStage3 = 0;
    int _lastUfoPositionIndex = 0;
};
