#pragma once

#include "platform/sdk/Task.h"

#include "engine/runtime/Engine.h"
#include "engine/runtime/MainThreadQueue.h"

#include <functional>
#include <utility>

namespace Kavenor {

// Hands a task's record to the game: `onAnswer` runs once, on the main thread of the engine running at
// the call, at the start of a frame after the task completed. An answer that comes after that engine has
// stopped is dropped.
//   ContinueOnMainThread(Leaderboards::GetTopEntries("weekly", 10), [](const LeaderboardEntriesResult& r) { ... });
template <class T>
void ContinueOnMainThread(const Task<T>& task, std::function<void(const T&)> onAnswer) {
    engine::MainThreadQueue::Handle queue;
    if (engine::Engine* running = engine::Engine::TryCurrent()) queue = running->GetMainThreadQueue().GetHandle();
    task.ContinueWith([queue, onAnswer = std::move(onAnswer)](const T& result) {
        queue.Post([onAnswer, result] { onAnswer(result); });
    });
}

}  // namespace Kavenor
