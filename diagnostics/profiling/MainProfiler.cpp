/*
 * Holds the single MainProfiler, creates it when first asked for, and forgets it when RunStatics
 * resets.
 */
#include "diagnostics/profiling/MainProfiler.h"

#include "framework/startup/RunStatics.h"

#include "engine/core/Objects.h"
#include "engine/core/TypeBuilder.h"
#include "engine/runtime/Engine.h"

namespace BraskEngine {

engine::Ref<MainProfiler> MainProfiler::_instance;
const bool MainProfiler::_resetRegistered = (RunStatics::Register(&MainProfiler::ResetStatics), true);

ENGINE_REGISTER_TYPE(MainProfiler)

void MainProfiler::ResetStatics() { _instance.Reset(); }

MainProfiler* MainProfiler::_pInstance() {
    // Creating the object needs a running engine, so this check comes before EnsureInstance and
    // callers must expect null.
    if (engine::Engine::TryCurrent() == nullptr) return nullptr;
    EnsureInstance(_instance);
    engine::DontDestroyOnLoad(&_instance->GetGameObject());
    return _instance.Get();
}

}  // namespace BraskEngine
