#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace engine {

// Work handed to the main thread by other threads (platform callbacks); drained at the start of
// each frame, in the order it was posted.
class MainThreadQueue {
public:
    void Post(std::function<void()> work);
    // Runs everything posted before the call; work posted meanwhile waits for the next drain.
    void Drain();
    size_t Pending() const;

private:
    mutable std::mutex _mutex;
    std::vector<std::function<void()>> _work;
};

}  // namespace engine
