#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Vector3.h"

#include <memory>
#include <vector>

namespace engine {
class GameObject;
class Image;
class ParticleSystem;
class RectTransform;
class Sprite;
class Transform;
}  // namespace engine

// The fairy of the play screen: it flits between fixed places (the first marker is home) before it casts its
// shuffle, glows before the cast and blasts at it. The round decides when (ControllerRound's shuffle step
// through the play screen); the actor decides its motion, its flight frames and its sounds. Nothing moves
// without the play screen.
class Fairy : public engine::Component {
    ENGINE_TYPE(Fairy, engine::Component)

public:
    static constexpr const char* TYPE_NAME = "Fairy";

    Fairy() = default;
    static void Describe(engine::TypeBuilder<Fairy>& type);

    // At round start: home at once, the magic blast hidden and stopped.
    void Initialise();
    // Flies to that place (ignored outside the places); the move sounds play only when the place changes.
    void SetNewPosition(int index);
    // Flies to a place other than home and other than the current one; with no such place it stays put.
    void SetNewRandomPosition();
    // "GAME_UFO_MOVE" and, 0.4 seconds later, one of the three giggles.
    void MoveSFX();
    void ShowPrecastVFX(bool show);
    void MagicBlastVFX();

    int _pLastPositionIndex() const { return _lastPositionIndex; }
    engine::Vector3 _pDestPosition() const { return _destPosition; }

    // Scene elements (each may be missing and is then skipped; without the fairy's rectangle it does not move).
    std::vector<engine::Ref<engine::Transform>> _positionMarkers;
    engine::Ref<engine::GameObject> _positionsParent;
    engine::Ref<engine::RectTransform> _rectTransFairy;
    engine::Ref<engine::RectTransform> _rectTransHover;
    engine::Ref<engine::Image> _imgFairy;
    std::vector<std::shared_ptr<engine::Sprite>> _sprFlightFrames;
    engine::Ref<engine::GameObject> _precastVFX;
    engine::Ref<engine::ParticleSystem> _magicBlastVFX;

protected:
    void OnStart() override;
    void OnFrame() override;

private:
    std::vector<engine::Vector3> _positions;
    engine::Vector3 _destPosition;
    int _lastPositionIndex = 0;
    float _frame = 0;
};
