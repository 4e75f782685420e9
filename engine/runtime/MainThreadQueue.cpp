#include "engine/runtime/MainThreadQueue.h"

#include "engine/core/ErrorBoundary.h"

namespace engine {

void MainThreadQueue::Post(std::function<void()> work) {
    std::lock_guard lock(_mutex);
    _work.push_back(std::move(work));
}

void MainThreadQueue::Drain() {
    std::vector<std::function<void()>> taken;
    {
        std::lock_guard lock(_mutex);
        taken.swap(_work);
    }
    for (auto& work : taken) CallGuarded(work, [] { return std::string("MainThreadQueue"); });
}

size_t MainThreadQueue::Pending() const {
    std::lock_guard lock(_mutex);
    return _work.size();
}

}  // namespace engine
