/*
 * Puts one WebRequestQueue behind a singleton component: calls are forwarded to it, and its three
 * events are raised again as the component's own. The queue exists from OnInitialise on, so the
 * forwarding methods test for it first. Waiting requests start when OnFrame steps the queue. A
 * function installed at static initialisation lets the framework's local-file downloads join the
 * same queue.
 */
#include "online/downloads/GlobalDownloadQueue.h"

#include "online/downloads/DownloadRequest.h"

#include "framework/services/LocalFileDownloads.h"

#include "engine/core/Objects.h"
#include "engine/core/TypeBuilder.h"

#include <utility>

namespace BraskEngine {

namespace {

// The framework's local-file downloads (scene bundles): a local-only request on the global queue.
std::shared_ptr<LocalFileDownloads::IRequest> DownloadLocalFile(const std::string& fileUrl, EDownloadAssetType type) {
    GlobalDownloadQueue* queue = GlobalDownloadQueue::_pInstance();
    if (queue == nullptr) return nullptr;
    auto request = std::make_shared<DownloadRequest_LocalOnly>();
    request->requestUrl(fileUrl);
    request->SetAssetType(type);
    // A negative id means nothing was queued; null tells the caller so, instead of a request that
    // would never be sent.
    if (queue->Download(request) < 0) return nullptr;
    return request;
}

// The comma expression calls Install during static initialisation and then yields true; the
// constant exists only to make that call happen.
[[maybe_unused]] const bool localFileDownloadsInstalled = (LocalFileDownloads::Install(&DownloadLocalFile), true);

}  // namespace

void GlobalDownloadQueue::Describe(engine::TypeBuilder<GlobalDownloadQueue>& type) {
    ENGINE_FIELD(type, _maxConcurrentDownloads);
}

void GlobalDownloadQueue::OnInitialise() {
    _downloadQueue = std::make_unique<WebRequestQueue>("GlobalDownloadQueue");
    _downloadQueue->_pOnRequestSent().Subscribe({this, &GlobalDownloadQueue::RaiseDownloadStarted});
    _downloadQueue->_pOnResponseReceived().Subscribe({this, &GlobalDownloadQueue::RaiseDownloadEnded});
    _downloadQueue->_pOnAllResponsesReceived().Subscribe({this, &GlobalDownloadQueue::RaiseAllDownloadsEnded});
    // A new queue starts with its own limit of 1, so the configured limit has to be passed on
    // here.
    _downloadQueue->SetMaxConcurrentDownloads(_maxConcurrentDownloads);
}

// The first instance keeps its queue and the requests in it, and takes over only the limit. Before
// OnInitialise there is no queue to tell; the stored limit is then passed on there.
bool GlobalDownloadQueue::OnResolveSingletonConflict(GlobalDownloadQueue& newInstance) {
    _maxConcurrentDownloads = newInstance._maxConcurrentDownloads;
    if (_downloadQueue) _downloadQueue->SetMaxConcurrentDownloads(_maxConcurrentDownloads);
    engine::Destroy(&newInstance.GetGameObject());
    return true;
}

void GlobalDownloadQueue::OnFrame() {
    // Only the registered singleton steps its queue, so a duplicate that still gets frames starts
    // nothing.
    if (_downloadQueue && _pInstance() == this) _downloadQueue->Update();
}

int GlobalDownloadQueue::Download(const std::shared_ptr<IWebRequest>& request, const ActionGroupId& groupId) {
    return _downloadQueue ? _downloadQueue->SendRequest(request, groupId) : -1;
}

int GlobalDownloadQueue::DownloadNext(const std::shared_ptr<IWebRequest>& request, const ActionGroupId& groupId) {
    return _downloadQueue ? _downloadQueue->SendRequestNext(request, groupId) : -1;
}

int GlobalDownloadQueue::DownloadNow(const std::shared_ptr<IWebRequest>& request, const ActionGroupId& groupId) {
    return _downloadQueue ? _downloadQueue->SendRequestNow(request, groupId) : -1;
}

void GlobalDownloadQueue::CancelDownload(int id) {
    if (_downloadQueue) _downloadQueue->CancelRequest(id);
}

void GlobalDownloadQueue::CancelDownloads(const ActionGroupId& groupId) {
    if (_downloadQueue) _downloadQueue->CancelRequests(groupId);
}

void GlobalDownloadQueue::PauseDownloads(bool wantPaused, const RequestSource& requester) {
    if (_downloadQueue) _downloadQueue->PauseRequests(wantPaused, requester);
}

bool GlobalDownloadQueue::IsAllDownloadsEnded(const ActionGroupId& groupId) const {
    return !_downloadQueue || _downloadQueue->IsAllResponsesReceived(groupId);
}

ENGINE_REGISTER_TYPE(GlobalDownloadQueue)

}  // namespace BraskEngine
