// 1,000 small files downloaded through the global download queue from the local online services, as the
// game's requests run: each a network-only download request, stepped once per frame, the frames as long
// as the real time that passed. Reported: files per second and the CPU time of the client's (main) thread
// per file, the server's threads left out. The goal: the client, not the loopback, is never the limit,
// over 2,000 files a second, with the queue's default of one request at a time and with eight at once.
#include "online/downloads/DownloadRequest.h"
#include "online/downloads/GlobalDownloadQueue.h"

#include "engine/core/GameObject.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/EngineSettings.h"
#include "engine/runtime/Time.h"
#include "tests/localserver/LocalServices.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <chrono>
#include <memory>
#include <string>

namespace {

constexpr int FILES = 1000;

double ThreadCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

void BM_DownloadQueueSmallFiles(benchmark::State& state) {
    local_server::LocalServices server;
    for (int i = 0; i < FILES; ++i)
        server.SetFile("/files/f" + std::to_string(i) + ".json", R"({"i":)" + std::to_string(i) + "}");
    engine::Engine running;
    engine::GameObject& holder = engine::GameObject::Create("GlobalDownloadQueue");
    auto* queue = holder.AddComponent<BraskEngine::GlobalDownloadQueue>();
    queue->_maxConcurrentDownloads = static_cast<int>(state.range(0));
    running.Step();
    double cpu = 0;
    for (auto _ : state) {
        int done = 0;
        for (int i = 0; i < FILES; ++i) {
            auto request = std::make_shared<BraskEngine::DownloadRequest_RemoteOnly>();
            request->requestUrl(server.BaseUrl() + "/files/f" + std::to_string(i) + ".json");
            request->onSuccessCallBack().Subscribe([&done](BraskEngine::DownloadRequest&) { ++done; });
            request->onFailCallback().Subscribe([&done](BraskEngine::DownloadRequest&) { ++done; });
            BraskEngine::GlobalDownloadQueue::_pInstance()->Download(request, {});
        }
        const double cpuStart = ThreadCpuSeconds();
        auto last = std::chrono::steady_clock::now();
        while (done < FILES) {
            const auto now = std::chrono::steady_clock::now();
            running.Step(std::chrono::duration<double>(now - last).count());
            last = now;
        }
        cpu += ThreadCpuSeconds() - cpuStart;
        state.counters["frames_per_file"] = static_cast<double>(engine::Time::FrameCount()) / FILES;
    }
    state.SetItemsProcessed(state.iterations() * FILES);
    state.counters["files_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations() * FILES), benchmark::Counter::kIsRate);
    state.counters["client_cpu_us_per_file"] = cpu * 1e6 / static_cast<double>(state.iterations() * FILES);
}
BENCHMARK(BM_DownloadQueueSmallFiles)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
