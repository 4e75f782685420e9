#pragma once

#include "online/downloads/IWebRequest.h"

#include "framework/core/ActionGroupId.h"
#include "framework/core/ActionQueue.h"
#include "framework/core/BooleanStateRequests.h"
#include "framework/core/RequestSource.h"

#include "engine/core/Event.h"

#include <memory>
#include <string>

namespace BraskEngine {

// Starts web requests in order while fewer than a maximum number run, holds new ones back while any part
// of the game asks for a pause, and reports each start and end and the moment nothing is left. Each
// request is an asynchronous action of an ActionQueue, completed when the request reports its end (either
// way). Its owner steps it once per frame.
//   WebRequestQueue queue("Requests");
//   int id = queue.SendRequest(request);
//   queue.Update();
class WebRequestQueue {
public:
    explicit WebRequestQueue(std::string name);
    WebRequestQueue(const WebRequestQueue&) = delete;
    WebRequestQueue& operator=(const WebRequestQueue&) = delete;

    // Negative: no limit.
    void SetMaxConcurrentDownloads(int maxConcurrent) { _maxConcurrent = maxConcurrent; }
    // Behind every request, ahead of the waiting ones, or ahead of them and sent at once (paused or full
    // or not); each answers the request's id.
    int SendRequest(const std::shared_ptr<IWebRequest>& request, const ActionGroupId& groupId = {});
    int SendRequestNext(const std::shared_ptr<IWebRequest>& request, const ActionGroupId& groupId = {});
    int SendRequestNow(const std::shared_ptr<IWebRequest>& request, const ActionGroupId& groupId = {});
    // A cancelled waiting request is never sent; a running one goes on, and its end is ignored.
    void CancelRequest(int id) { _actionQueue.CancelAction(id); }
    // With none, the whole queue is emptied and forgotten.
    void CancelRequests(const ActionGroupId& groupId);
    bool IsAllResponsesReceived(const ActionGroupId& groupId = {}) const {
        return _actionQueue.IsAllActionsEnded(groupId);
    }
    // The per-frame step: unless paused, starts waiting requests while fewer than the maximum run.
    void Update();
    // Adds (or withdraws) the requester's one pause request.
    void PauseRequests(bool wantPaused, const RequestSource& requester);
    bool _pIsPaused() const { return _isPaused; }

    engine::Event<int>& _pOnRequestSent() { return _onRequestSent; }
    engine::Event<int>& _pOnResponseReceived() { return _onResponseReceived; }
    engine::Event<>& _pOnAllResponsesReceived() { return _onAllResponsesReceived; }

private:
    int AddRequest(const std::shared_ptr<IWebRequest>& request, ActionQueue::EActionStart start,
                   const ActionGroupId& groupId);
    bool CanStartNextRequest() const { return _maxConcurrent < 0 || _actionQueue._pActiveCount() < _maxConcurrent; }
    void SetPaused(bool paused) { _isPaused = paused; }
    bool IsPaused() const { return _isPaused; }
    void RaiseRequestSent(int id) { _onRequestSent.Raise(id); }
    void RaiseResponseReceived(int id) { _onResponseReceived.Raise(id); }
    void RaiseAllResponsesReceived() { _onAllResponsesReceived.Raise(); }

    ActionQueue _actionQueue;
    int _maxConcurrent = 1;
    ActionQueue::DIsNextActionAllowed _canStartNextRequest;
    bool _isPaused = false;
    BooleanStateRequests _isPausedRequests;
    engine::Event<int> _onRequestSent;
    engine::Event<int> _onResponseReceived;
    engine::Event<> _onAllResponsesReceived;
    // Lives as long as the queue: the requests' end reports hold it weakly.
    std::shared_ptr<WebRequestQueue*> _life = std::make_shared<WebRequestQueue*>(this);
};

}  // namespace BraskEngine
