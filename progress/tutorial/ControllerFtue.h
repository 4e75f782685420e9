#pragma once

#include "round/cards/GameDefines.h"

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

#include <string_view>
#include <vector>

namespace engine {
class GameObject;
}  // namespace engine

class FtueModBase;

// The one manager of the tutorial modules: it starts the modules of a trigger point (a level and a stage)
// and stops every running module when the game leaves the situation they were started in. It serves the
// round's tutorial services (TutorialTriggers, TutorialSignals) while it exists.
//   ControllerFtue::_pInstance()->CheckActivate(1, GameDefines::eFtueStage::START_LEVEL);
class ControllerFtue final : public engine::Component {
    ENGINE_TYPE(ControllerFtue, engine::Component)
public:
    static constexpr const char* TYPE_NAME = "ControllerFtue";
    static constexpr std::string_view DEBUG_LOG_PREFIX = "ControllerFtue - ";

    ControllerFtue() = default;
    static void Describe(engine::TypeBuilder<ControllerFtue>& type);

    // Every module, in the order CheckActivate and EndCurrent visit them; empty entries are skipped.
    std::vector<engine::Ref<FtueModBase>> _availableFtues;
    // A stand-alone finger of the scene, hidden at creation.
    engine::Ref<engine::GameObject> _finger;

    static ControllerFtue* _pInstance() { return _instance.Get(); }
    // The hand of the slot tapped last; NO_HAND without a controller.
    static GameDefines::eHandType _pFtuePotentialClaimedHand();
    static void _pFtuePotentialClaimedHand(GameDefines::eHandType handType);

    // Starts every module of the trigger point; nothing while the overlay shows (or does not exist).
    void CheckActivate(int level, GameDefines::eFtueStage activateStage);
    // Stops every running module and lets the overlay go (at once with instantEndFlow).
    void EndCurrent(bool instantEndFlow);
    void SessionStart();
    void SessionEnd() {}

protected:
    void OnCreate() override;
    void OnRemove() override;

private:
    GameDefines::eHandType _ftuePotentialClaimedHand = GameDefines::eHandType::NO_HAND;

    inline static engine::Ref<ControllerFtue> _instance;
};
