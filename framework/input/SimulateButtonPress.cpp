/*
 * Presses a button either by invoking its click event or by feeding a two-step touch into
 * OverridableInput. The second way only installs hooks and returns; the tap plays out later, as
 * the input module reads touches.
 */
#include "framework/input/SimulateButtonPress.h"

#include "framework/input/OverridableInput.h"
#include "utilities/extensions/EngineObjectExtensions.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/widgets/Button.h"

#include <memory>

namespace BraskEngine::SimulateButtonPress {

void SimulateButtonPressSuccess(engine::Button& button) { button.OnClick().Invoke(); }

void SimulateButtonPressAttempt(engine::Button& button) {
    OverridableInput* input = OverridableInput::_pInstance();
    if (input == nullptr) {
        engine::Log::Error("[SimulateButtonPress] Cannot simulate button press without OverridableInput");
        return;
    }
    const auto* rect = dynamic_cast<const engine::RectTransform*>(&button.GetTransform());
    if (rect == nullptr) {
        engine::Log::Error("[SimulateButtonPress] Cannot simulate button press without a rectangle: " +
                           button.GetGameObject().GetName());
        return;
    }
    struct Tap {
        engine::Touch touch;
        int calls = 0;
    };
    // Shared, because OverridableInput copies the hook before each call: every copy must advance
    // the same counter and touch.
    auto tap = std::make_shared<Tap>();
    tap->touch = engine::Touch{};
    tap->touch.position = Extensions::GetScreenSpaceRect(*rect).Center();
    tap->touch.fingerId = 1;
    tap->touch.phase = engine::TouchPhase::Began;
    tap->touch.tapCount = 0;
    // The hook outlives this call, so it holds a Ref and tests it before use instead of keeping a
    // raw pointer.
    const engine::Ref<OverridableInput> held = input;
    input->_pGetTouchCountOverride([] { return 1; });
    // Down at the first reading; the second lifts the finger and removes both hooks.
    input->_pGetTouchOverride([tap, held](int) {
        // Progress counts calls of GetTouch, not frames: call 1 returns Began, call 2 returns
        // Ended.
        if (++tap->calls == 1) return tap->touch;
        if (OverridableInput* source = held.Get()) {
            source->_pGetTouchCountOverride({});
            source->_pGetTouchOverride({});
        }
        tap->touch.phase = engine::TouchPhase::Ended;
        return tap->touch;
    });
}

}  // namespace BraskEngine::SimulateButtonPress
