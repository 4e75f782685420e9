#pragma once

#include "engine/core/Delegate.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/MainThreadQueue.h"

#include <memory>
#include <thread>
#include <utility>

namespace BraskEngine {

// Takes a backend's answer to the thread that asked, the main thread: the callback made here runs at once
// when the backend answers on this thread, and is posted to the engine's main-thread queue (run at the
// start of the next frame) when it answers on another one. Either way it runs only while `life` lives, so
// an answer that comes after its receiver is gone is dropped. The backend calls it once; answers posted
// after the engine stopped are refused by the queue (logged there).
//   backend->Load(OnMainThread(DOnLoadSaveResult(this, &Owner::OnLoaded), _life));
template <class... Args>
engine::Delegate<void(Args...)> OnMainThread(engine::Delegate<void(Args...)> callback, std::weak_ptr<const void> life) {
    engine::MainThreadQueue::Handle queue;
    if (engine::Engine* running = engine::Engine::TryCurrent()) queue = running->GetMainThreadQueue().GetHandle();
    return engine::Delegate<void(Args...)>([asker = std::this_thread::get_id(), queue = std::move(queue),
                                            callback = std::move(callback),
                                            life = std::move(life)](Args... args) mutable {
        if (std::this_thread::get_id() == asker) {
            if (!life.expired()) callback(args...);
            return;
        }
        // The answer is copied into the work, which owns it from here on.
        queue.Post([callback = std::move(callback), life, args...] {
            if (!life.expired()) callback(args...);
        });
    });
}

}  // namespace BraskEngine
