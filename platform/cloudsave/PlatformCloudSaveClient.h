#pragma once

#include "platform/sdk/Task.h"

#include "savedata/services/CloudSaveService.h"

#include "engine/runtime/MainThreadQueue.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>

namespace Kavenor {

// The save data's cloud save over the SDK's (KavenorCloudSave): each request answers its callback once,
// on the thread that completes the SDK's task. A request the platform has not answered after the
// settings value "platform.cloudSaveTimeoutSeconds" (default 30; counted on the game's unscaled clock
// from the first frame after the request) fails with ErrorUnknown and "Timed out", so that the save
// queue goes on; a late answer is then dropped. An answer that comes after the game has stopped (the save
// of a quit: the platform holds the data by then) is dropped too, since nothing could take it any more.
// Made on the main thread of a running engine.
//   CloudSaveService::InstallClient(std::make_shared<PlatformCloudSaveClient>());
class PlatformCloudSaveClient final : public BraskEngine::CloudSaveService::IClient {
public:
    PlatformCloudSaveClient();

    static constexpr const char* LOG_TAG = "[PlatformCloudSaveClient] ";
    static constexpr std::string_view TIMEOUT_SETTING = "platform.cloudSaveTimeoutSeconds";
    static constexpr double DEFAULT_TIMEOUT_SECONDS = 30.0;

    using CloudSaveService = BraskEngine::CloudSaveService;

    void SaveSlot(std::string_view slotId, const CloudSaveService::SlotInfo& slotInfo,
                  CloudSaveService::DOnSaveSlotResult onResult) override;
    void ReadSlot(std::string_view slotId, CloudSaveService::DOnReadSlotResult onResult) override;
    void ResolveConflict(std::string_view slotId, CloudSaveService::CloudSaveResolution resolution,
                         CloudSaveService::DOnResolveConflictResult onResult) override;
    void AttachCurrentThread() override;
    void DetachCurrentThread() override;

    // Main thread, each frame: starts the time-outs of new requests and fails those that ran out.
    void Update();
    size_t _pPendingCount() const;

    // The time-out of the running engine's settings; a value that is not a positive number is refused
    // with a warning and the default taken.
    static double TimeoutSeconds();

private:
    struct Pending {
        std::shared_ptr<std::atomic<bool>> answered;
        std::function<void()> timeOut;
        std::optional<double> deadline;
    };

    template <class Result>
    void Track(const char* operation, Task<Result> task, engine::Delegate<void(const Result&)> onResult,
               Result timedOut);

    // Shared with the continuations, which may run after the client is gone.
    struct State {
        std::mutex mutex;
        std::map<int64_t, Pending> pending;
        int64_t nextId = 1;
    };
    std::shared_ptr<State> _state = std::make_shared<State>();
    engine::MainThreadQueue::Handle _gameQueue;
};

}  // namespace Kavenor
