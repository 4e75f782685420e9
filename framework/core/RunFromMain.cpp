/*
 * Keeps one static flag that creating the component raises and a registered reset lowers.
 */
#include "framework/core/RunFromMain.h"

#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "framework/startup/RunStatics.h"

namespace BraskEngine {

bool RunFromMain::_didRunFromMain = false;
// The comma expression registers the reset as this constant is initialised.
const bool RunFromMain::_resetRegistered = (RunStatics::Register(&RunFromMain::ResetStatics), true);

bool RunFromMain::_pDidRunFromMain() {
    if (!_didRunFromMain) engine::Log::Warning("[RunFromMain] Did not run from Main");
    return _didRunFromMain;
}

ENGINE_REGISTER_TYPE(RunFromMain)

}  // namespace BraskEngine
