#pragma once

#include "engine/anim/StateMachineBehaviour.h"

#include <array>
#include <string_view>
#include <utility>

namespace engine {
template <class T>
class RecordBuilder;
}

namespace BraskEngine {

// Placed on an animator state: when the animator leaves the state, the ScreenAnimator on the animator's
// object ends its show (TWEEN_IN) or exit (TWEEN_OUT) animation.
//   "behaviours": [{"type": "ScreenAnimatorStateBehaviour", "_animationType": "TWEEN_OUT"}]
class ScreenAnimatorStateBehaviour final : public engine::StateMachineBehaviour {
public:
    static constexpr const char* TYPE_NAME = "ScreenAnimatorStateBehaviour";
    static constexpr const char* LOG_TAG = "[ScreenAnimatorStateBehaviour] ";

    enum class EAnimationType { NULL_TYPE = 0, TWEEN_IN = 1, TWEEN_OUT = 2 };
    friend constexpr auto EngineEnumNameTable(const EAnimationType*) {
        using Entry = std::pair<EAnimationType, std::string_view>;
        return std::array{Entry{EAnimationType::NULL_TYPE, "NULL"}, Entry{EAnimationType::TWEEN_IN, "TWEEN_IN"},
                          Entry{EAnimationType::TWEEN_OUT, "TWEEN_OUT"}};
    }

    static void Describe(engine::RecordBuilder<ScreenAnimatorStateBehaviour>& type);

    // Editor value.
    EAnimationType _animationType = EAnimationType::NULL_TYPE;

    void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo, int layerIndex) override;
};

}  // namespace BraskEngine
