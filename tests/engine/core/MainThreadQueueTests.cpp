/*
 * Tests how work reaches the main thread through the engine's queue: posting from other threads
 * through a copyable handle, running during Step or Quit, and refusal once the queue is closed.
 * Worker threads only post; the posted work runs while the main thread steps the engine, so it can
 * write plain variables that the test reads later. The tests that end the engine look at work that
 * is still waiting: Quit runs it, while destruction without a quit drops it.
 */
#include "engine/runtime/MainThreadQueue.h"

#include "engine/core/Log.h"
#include "engine/runtime/DeviceStore.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/EngineSettings.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

using engine::MainThreadQueue;

namespace {

constexpr const char* REFUSED = "[MainThreadQueue] Post refused: the queue is closed";

}  // namespace

TEST(MainThreadQueueTests, PostsFromSeveralThreadsWhileFramesRunAllRunOnTheMainThreadInTheirOrder) {
    constexpr int THREADS = 4;
    constexpr int POSTS = 300;
    engine::Engine engine;
    const MainThreadQueue::Handle queue = engine.GetMainThreadQueue().GetHandle();
    const std::thread::id mainThread = std::this_thread::get_id();
    std::vector<std::vector<int>> ran(THREADS);  // touched by the posted work only, on the main thread
    bool allOnMainThread = true;
    std::atomic<int> finishedThreads{0};
    std::vector<std::thread> workers;
    workers.reserve(THREADS);
    for (int t = 0; t < THREADS; ++t) {
        workers.emplace_back([queue, t, &ran, &allOnMainThread, &finishedThreads, mainThread] {  // a copy each
            for (int i = 0; i < POSTS; ++i) {
                EXPECT_TRUE(queue.Post([t, i, &ran, &allOnMainThread, mainThread] {
                    allOnMainThread = allOnMainThread && std::this_thread::get_id() == mainThread;
                    ran[t].push_back(i);
                }));
            }
            // Counted after the thread's last post, so when the count is full nothing more will be
            // posted.
            finishedThreads.fetch_add(1);
        });
    }
    while (finishedThreads.load() < THREADS) engine.Step();
    for (std::thread& worker : workers) worker.join();
    // Posts that arrived after the last frame had taken its work are still waiting, and this step
    // runs them.
    engine.Step();

    EXPECT_TRUE(allOnMainThread);
    for (int t = 0; t < THREADS; ++t) {
        ASSERT_EQ(ran[t].size(), static_cast<size_t>(POSTS)) << t;
        for (int i = 0; i < POSTS; ++i) EXPECT_EQ(ran[t][i], i) << t;
    }
    EXPECT_EQ(engine.GetMainThreadQueue().Pending(), 0u);
}

TEST(MainThreadQueueTests, WorkPostedByWorkWaitsForTheNextFrame) {
    engine::Engine engine;
    MainThreadQueue& queue = engine.GetMainThreadQueue();
    int frameOfSecond = -1;
    queue.Post([&queue, &frameOfSecond] { queue.Post([&frameOfSecond] { frameOfSecond = 2; }); });
    engine.Step();
    EXPECT_EQ(frameOfSecond, -1);
    // The inner post landed while the queue was running its work, and it is kept for the next
    // frame instead of lengthening this one.
    EXPECT_EQ(queue.Pending(), 1u);
    engine.Step();
    EXPECT_EQ(frameOfSecond, 2);
}

TEST(MainThreadQueueTests, AHandleRefusesPostsOnceTheEngineHasQuitOrIsGone) {
    engine::LogCapture log;
    MainThreadQueue::Handle kept;
    EXPECT_FALSE(kept.Post([] {}));  // a handle to no queue
    // The use count shows whether a posted closure still exists: one that holds a copy raises the
    // count above 1.
    auto watched = std::make_shared<int>(0);
    {
        engine::Engine engine;
        kept = engine.GetMainThreadQueue().GetHandle();
        EXPECT_TRUE(kept.IsOpen());
        engine.Quit();
        EXPECT_FALSE(kept);
        EXPECT_FALSE(kept.Post([watched] { ++*watched; }));
    }
    bool postedFromThread = true;
    std::thread([kept, watched, &postedFromThread] { postedFromThread = kept.Post([watched] { ++*watched; }); }).join();
    EXPECT_FALSE(postedFromThread);
    EXPECT_EQ(*watched, 0);
    EXPECT_EQ(watched.use_count(), 1);  // the refused work was dropped
    // One warning for each refusal: the empty handle, the post after the quit, and the post from
    // the thread after the engine was gone.
    EXPECT_EQ(log.Count(engine::LogType::Warning, REFUSED), 3u);
}

TEST(MainThreadQueueTests, DestroyingTheEngineWithoutAQuitDropsWaitingWorkAndClosesTheQueue) {
    auto watched = std::make_shared<int>(0);
    MainThreadQueue::Handle kept;
    {
        engine::Engine engine;
        kept = engine.GetMainThreadQueue().GetHandle();
        // Accepted because the queue is open, but no frame follows, so the work never runs.
        EXPECT_TRUE(kept.Post([watched] { ++*watched; }));
    }
    EXPECT_FALSE(kept.IsOpen());
    EXPECT_EQ(*watched, 0);
    EXPECT_EQ(watched.use_count(), 1);
}

TEST(MainThreadQueueTests, QuitRunsWhatWasPostedBeforeItAheadOfTheFinalSave) {
    testing_support::TempFolder folder;
    engine::EngineSettings settings;
    settings.persistentDataPath = folder.Path();
    {
        engine::Engine engine(settings);
        const MainThreadQueue::Handle queue = engine.GetMainThreadQueue().GetHandle();
        // Joined before the quit, so the work is certain to be in the queue when Quit begins.
        std::thread([queue] { queue.Post([] { engine::DeviceStore::SetInt("posted", 7); }); }).join();
        engine.Quit();
        EXPECT_EQ(engine.GetMainThreadQueue().Pending(), 0u);
    }
    engine::Engine restarted(settings);
    // The value 7 is on disk only if the work ran before the quit saved the store.
    EXPECT_EQ(engine::DeviceStore::GetInt("posted", -1), 7);
}
