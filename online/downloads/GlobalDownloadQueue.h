#pragma once

#include "online/downloads/WebRequestQueue.h"

#include "framework/startup/BraskMonoSingleton.h"

#include "engine/core/Event.h"
#include "engine/core/TypeRegistry.h"

#include <memory>
#include <optional>

namespace engine {
template <class T>
class TypeBuilder;
}

namespace BraskEngine {

// The application's one download queue ("GlobalDownloadQueue"), stepped every frame, with at most
// _maxConcurrentDownloads requests running at once (1 unless a scene object sets another). A second
// instance hands its limit to the first and goes.
//   int id = GlobalDownloadQueue::_pInstance()->Download(request, {});
class GlobalDownloadQueue final : public BraskMonoSingleton<GlobalDownloadQueue> {
    ENGINE_TYPE(GlobalDownloadQueue, BraskMonoSingleton<GlobalDownloadQueue>)
public:
    static constexpr const char* TYPE_NAME = "GlobalDownloadQueue";
    static constexpr const char* FULL_TYPE_NAME = "BraskEngine::GlobalDownloadQueue";

    // Editor value.
    int _maxConcurrentDownloads = 1;

    static void Describe(engine::TypeBuilder<GlobalDownloadQueue>& type);

    // The three ways of sending; -1, and nothing queued, before the queue exists.
    int Download(const std::shared_ptr<IWebRequest>& request, const ActionGroupId& groupId = {});
    int DownloadNext(const std::shared_ptr<IWebRequest>& request, const ActionGroupId& groupId = {});
    int DownloadNow(const std::shared_ptr<IWebRequest>& request, const ActionGroupId& groupId = {});
    void CancelDownload(int id);
    void CancelDownloads(const ActionGroupId& groupId);
    void PauseDownloads(bool wantPaused, const RequestSource& requester);
    // True before the queue exists.
    bool IsAllDownloadsEnded(const ActionGroupId& groupId = {}) const;

    engine::Event<int>& _pOnDownloadStarted() { return _onDownloadStarted; }
    engine::Event<int>& _pOnDownloadEnded() { return _onDownloadEnded; }
    engine::Event<>& _pOnAllDownloadsEnded() { return _onAllDownloadsEnded; }

protected:
    void OnInitialise() override;
    bool OnResolveSingletonConflict(GlobalDownloadQueue& newInstance) override;
    void OnFrame() override;

private:
    void RaiseDownloadStarted(int id) { _onDownloadStarted.Raise(id); }
    void RaiseDownloadEnded(int id) { _onDownloadEnded.Raise(id); }
    void RaiseAllDownloadsEnded() { _onAllDownloadsEnded.Raise(); }

    std::unique_ptr<WebRequestQueue> _downloadQueue;
    engine::Event<int> _onDownloadStarted;
    engine::Event<int> _onDownloadEnded;
    engine::Event<> _onAllDownloadsEnded;
};

}  // namespace BraskEngine
