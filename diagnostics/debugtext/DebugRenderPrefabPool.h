#pragma once

#include "diagnostics/debugtext/OnDemandPrefabPool.h"

#include "engine/core/TypeBuilder.h"
#include "engine/routines/Routine.h"
#include "engine/routines/RoutineScheduler.h"

namespace BraskEngine {

// An on-demand pool whose instances live for one frame: while it is enabled, at the end of every frame
// (after rendering) it takes every allocated instance back, so whatever is drawn from it must be drawn
// again in each frame that is to show it.
template <class T1, class T2>
class DebugRenderPrefabPool : public OnDemandPrefabPool<T1, T2> {
    using OnDemandPool = OnDemandPrefabPool<T1, T2>;
    ENGINE_TYPE_INLINE(DebugRenderPrefabPool, OnDemandPool, "DebugRenderPrefabPool")
public:
    bool _pHasEndOfFrameWait() const { return _hasEndOfFrameWait; }

protected:
    void OnCreate() override {
        OnDemandPrefabPool<T1, T2>::OnCreate();
        _hasEndOfFrameWait = true;
    }

    void OnEnable() override { this->StartRoutine(ReturnAllAtEndOfFrames()); }

private:
    engine::Routine ReturnAllAtEndOfFrames() {
        while (this->IsActiveAndEnabled()) {
            co_await engine::EndOfFrame{};
            if (!this->IsActiveAndEnabled()) break;
            this->DestroyAllInstances();
        }
    }

    // The reusable end-of-frame wait of the routine (engine::EndOfFrame needs no object of its own).
    bool _hasEndOfFrameWait = false;
};

}  // namespace BraskEngine
