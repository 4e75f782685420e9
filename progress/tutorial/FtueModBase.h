#pragma once

#include "round/cards/GameDefines.h"

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

#include <string>

// The base of every tutorial module: its trigger point (a level and a stage, set in the scene), whether it
// runs its script, and the reminder that comes back after a quiet spell. The scripts themselves are
// FtueModScript<eState> state machines.
class FtueModBase : public engine::Component {
    ENGINE_TYPE(FtueModBase, engine::Component)
public:
    static constexpr const char* TYPE_NAME = "FtueModBase";

    FtueModBase() = default;
    static void Describe(engine::TypeBuilder<FtueModBase>& type);

    GameDefines::eFtueStage _activateStage = GameDefines::eFtueStage::START_LEVEL;
    int _activateLevel = 0;

    GameDefines::eFtueStage _pActivateStage() const { return _activateStage; }
    int _pActivateLevel() const { return _activateLevel; }
    bool _pActive() const { return _active; }
    void _pActive(bool active) { _active = active; }
    float _pInactiveTimer() const { return _inactiveTimer; }
    void _pInactiveTimer(float seconds) { _inactiveTimer = seconds; }

    virtual void OnStartMod() { _inactiveTimer = 0; }
    virtual void OnFinishMod() {}

    // Queues the message on the overlay once the player has been idle (no drag, no tap, no pause popup)
    // for longer than the design data's prompt time while no message is queued.
    void ShowMessageOnInactivity(const std::string& message, float x, float y, float z);

    void AllowNonFtueRelatedPermissions(bool allow) { (void)allow; }
    void TrackFtueModStart() {}
    void TrackFtueModFinish() {}

protected:
    bool _active = false;
    float _inactiveTimer = 0;
};
