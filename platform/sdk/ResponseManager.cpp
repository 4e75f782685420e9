/*
 * Keeps a mutex-guarded queue of dispatchers that is filled from other threads and drained in the
 * order of arrival. The drain removes one entry at a time and runs it after the lock is released,
 * so an action can add another entry without deadlocking. The reset registered with RunStatics
 * drops entries that have not run yet.
 */
#include "platform/sdk/ResponseManager.h"

#include "framework/startup/RunStatics.h"

#include <deque>
#include <mutex>

namespace Kavenor::ResponseManager {

namespace {

struct List {
    std::mutex mutex;
    std::deque<std::shared_ptr<IResponseDispatcher>> entries;
};

// Built on first use, so it is ready even for code that runs during static initialization.
List& ResponseQueue() {
    static List list;
    return list;
}

void ResetStatics() {
    List& list = ResponseQueue();
    const std::scoped_lock lock(list.mutex);
    list.entries.clear();
}

[[maybe_unused]] const bool resetRegistered = (BraskEngine::RunStatics::Register(&ResetStatics), true);

std::shared_ptr<IResponseDispatcher> TakeFirst() {
    List& list = ResponseQueue();
    const std::scoped_lock lock(list.mutex);
    if (list.entries.empty()) return nullptr;
    std::shared_ptr<IResponseDispatcher> first = std::move(list.entries.front());
    list.entries.pop_front();
    return first;
}

}  // namespace

void AddNewResponseFromAnyThread(std::shared_ptr<IResponseDispatcher> dispatcher) {
    List& list = ResponseQueue();
    const std::scoped_lock lock(list.mutex);
    list.entries.push_back(std::move(dispatcher));
}

void DispatchResponseOnUiThread() {
    while (const std::shared_ptr<IResponseDispatcher> entry = TakeFirst()) {
        if (entry) entry->DispatchResponse();
    }
}

}  // namespace Kavenor::ResponseManager
