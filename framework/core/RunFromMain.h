#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace BraskEngine {

// Marks that the application was started from its main boot scene, where this component sits.
//   if (!RunFromMain::_pDidRunFromMain()) return;
class RunFromMain final : public engine::Component {
    ENGINE_TYPE(RunFromMain, engine::Component)
public:
    // Whether a marker was created in this run; false logs a warning each time it is asked.
    static bool _pDidRunFromMain();

protected:
    void OnCreate() override { _didRunFromMain = true; }

private:
    static void ResetStatics() { _didRunFromMain = false; }

    static bool _didRunFromMain;
    static const bool _resetRegistered;
};

}  // namespace BraskEngine
