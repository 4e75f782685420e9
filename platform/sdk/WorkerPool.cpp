/*
 * Runs posted work on two threads that share one first-in, first-out queue. Items start in the
 * order posted, but two can run at once and finish in either order. Each item runs outside the
 * lock, so it may post more work. The threads start with the first Post and are joined when the
 * static pool is destroyed.
 */
#include "platform/sdk/WorkerPool.h"

#include "engine/core/Log.h"

#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace Kavenor::WorkerPool {

namespace {

constexpr int THREAD_COUNT = 2;

class Pool {
public:
    Pool() {
        for (int i = 0; i < THREAD_COUNT; ++i) _threads.emplace_back([this] { Run(); });
    }
    Pool(const Pool&) = delete;
    Pool& operator=(const Pool&) = delete;
    ~Pool() {
        {
            const std::scoped_lock lock(_mutex);
            _stopping = true;
        }
        // Every waiting thread has to wake to see _stopping, or the joins below would not return.
        _wake.notify_all();
        for (std::thread& thread : _threads) thread.join();
    }

    void Post(std::function<void()> work) {
        {
            const std::scoped_lock lock(_mutex);
            _work.push_back(std::move(work));
        }
        _wake.notify_one();
    }

private:
    void Run() {
        for (;;) {
            std::function<void()> work;
            {
                std::unique_lock lock(_mutex);
                _wake.wait(lock, [this] { return _stopping || !_work.empty(); });
                // The wait ends with an empty queue only when stopping, so work still queued at
                // shutdown runs before the threads leave.
                if (_work.empty()) return;
                work = std::move(_work.front());
                _work.pop_front();
            }
            try {
                work();
            } catch (const std::exception& error) {
                // A std::exception ends only its own item; if it left the thread function, it
                // would terminate the process.
                engine::Log::Exception(std::string("[WorkerPool] A task failed: ") + error.what());
            }
        }
    }

    std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<std::function<void()>> _work;
    bool _stopping = false;
    std::vector<std::thread> _threads;
};

Pool& Instance() {
    static Pool pool;
    return pool;
}

}  // namespace

void Post(std::function<void()> work) { Instance().Post(std::move(work)); }

}  // namespace Kavenor::WorkerPool
