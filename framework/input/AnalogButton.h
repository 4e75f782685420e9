#pragma once

#include "framework/input/AnalogButtonCore.h"
#include "framework/input/AnalogButtonParams.h"

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"

namespace BraskEngine {

// An on-screen button whose value rises along a curve while it is held and falls along another when
// released; holding the opposite button cuts a released one to fully up at once. The press and release
// handlers are bound to the object's pointer events in data:
//   {"type": "EventTrigger", "triggers": [
//       {"eventID": "PointerDown", "callback": [{"target": "Gas", "method": "OnPressed"}]},
//       {"eventID": "PointerUp", "callback": [{"target": "Gas", "method": "OnReleased"}]}]}
class AnalogButton final : public engine::Component {
    ENGINE_TYPE(AnalogButton, engine::Component)
public:
    static void Describe(engine::TypeBuilder<AnalogButton>& type);

    // Editor values.
    AnalogButtonParams _params;
    engine::Ref<AnalogButton> _oppositeButton;

    void OnPressed();
    void OnReleased();

    float _pValue() const { return _core._pValue(); }
    bool _pIsButtonDown() const { return _buttonDown; }
    const AnalogButtonCore& _pCore() const { return _core; }

protected:
    void OnStart() override;
    void OnFrame() override;

private:
    AnalogButtonCore _core;
    bool _buttonDown = false;
};

}  // namespace BraskEngine
