#pragma once

#include "round/data/Level.h"

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

#include <memory>

namespace engine {
class Animation;
class GameObject;
class Image;
class ParticleSystem;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

// The marker of one level on the map: complete, current or locked by the player's map level, the pulse of
// the current level, the one unlock of a newly opened level (a second after the map shows), and the tap that
// opens the level info popup.
class MapLevelMarker final : public engine::Component {
    ENGINE_TYPE(MapLevelMarker, engine::Component)

public:
    static constexpr const char* TYPE_NAME = "MapLevelMarker";
    // The unlock plays this long after the show.
    static constexpr float UNLOCK_TIME = 1.0f;

    MapLevelMarker() = default;
    static void Describe(engine::TypeBuilder<MapLevelMarker>& type);

    int _pMapLevelNumber() const { return _mapLevelNumber; }
    engine::RectTransform* _pRectTrans() const { return _rectTrans.Get(); }
    bool _pInteractable() const { return _interactable; }
    void _pInteractable(bool interactable) { _interactable = interactable; }

    void Initialise(bool newLevel);
    void OnBtnPress();

    // Editor values.
    int _mapLevelNumber = 0;
    engine::Ref<engine::RectTransform> _rectTrans;
    engine::Ref<engine::Text> _txtLevelNumber;
    engine::Ref<engine::Image> _imgCurrentLevelMarker;
    engine::Ref<engine::Transform> _transCurrentLevelRing;
    engine::Ref<engine::GameObject> _objComplete;
    engine::Ref<engine::GameObject> _objCompleteTutorial;
    engine::Ref<engine::GameObject> _objCurrent;
    engine::Ref<engine::GameObject> _objLocked;
    engine::Ref<engine::GameObject> _objLockedLid;
    engine::Ref<engine::Animation> _animLockedLid;
    engine::Ref<engine::ParticleSystem> _particleSystemLevelComplete;

protected:
    void OnFrame() override;

private:
    // One step of the pulse, the unlock and the look.
    void UpdateMarker();
    bool InsideUnlock() const { return _doUnlock && _unlockTimer < UNLOCK_TIME; }

    std::shared_ptr<const Level> _level;
    bool _doUnlock = false;
    float _unlockTimer = 0;
    bool _interactable = false;
};
