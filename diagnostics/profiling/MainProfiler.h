#pragma once

#include "diagnostics/profiling/DebugProfilerBase.h"

#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"

namespace BraskEngine {

// The application's one profiler, made on first use, switched off, and kept across scene loads. The
// debug menu's profiler switch reads and flips its _pIsEnabled.
//   MainProfiler* profiler = MainProfiler::_pInstance();
//   profiler->_pIsEnabled(!profiler->_pIsEnabled());
class MainProfiler final : public DebugProfilerBase {
    ENGINE_TYPE(MainProfiler, DebugProfilerBase)
public:
    static constexpr const char* LOG_TAG = "[MainProfiler] ";
    static constexpr const char* FULL_TYPE_NAME = "BraskEngine::MainProfiler";

    MainProfiler() = default;

    // Makes the profiler when there is none (without a running engine: null) and marks its object to
    // survive scene loads, at every read.
    static MainProfiler* _pInstance();

private:
    static void ResetStatics();

    static engine::Ref<MainProfiler> _instance;
    static const bool _resetRegistered;
};

}  // namespace BraskEngine
