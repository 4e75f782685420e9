/*
 * Turns web requests into asynchronous actions of an ActionQueue. AddRequest supplies one function
 * that sends the request and another that, once the id is known, lets the request's end complete
 * that action. Update starts waiting actions while CanStartNextRequest agrees and the queue is not
 * paused. The ActionQueue's events are raised again as request events.
 */
#include "online/downloads/WebRequestQueue.h"

#include <utility>

namespace BraskEngine {

// The delegates hold this object's address, so a copy would report to the wrong queue. _isPaused
// is declared before _isPausedRequests and is therefore already set when the latter receives the
// callbacks that read and write it.
WebRequestQueue::WebRequestQueue(std::string name)
    : _actionQueue(std::move(name)),
      _canStartNextRequest(this, &WebRequestQueue::CanStartNextRequest),
      _isPausedRequests({this, &WebRequestQueue::SetPaused}, {this, &WebRequestQueue::IsPaused}, false) {
    _actionQueue._pOnActionStarted().Subscribe({this, &WebRequestQueue::RaiseRequestSent});
    _actionQueue._pOnActionEnded().Subscribe({this, &WebRequestQueue::RaiseResponseReceived});
    _actionQueue._pOnAllActionsEnded().Subscribe({this, &WebRequestQueue::RaiseAllResponsesReceived});
}

int WebRequestQueue::SendRequest(const std::shared_ptr<IWebRequest>& request, const ActionGroupId& groupId) {
    return AddRequest(request, ActionQueue::EActionStart::LAST, groupId);
}

int WebRequestQueue::SendRequestNext(const std::shared_ptr<IWebRequest>& request, const ActionGroupId& groupId) {
    return AddRequest(request, ActionQueue::EActionStart::NEXT, groupId);
}

int WebRequestQueue::SendRequestNow(const std::shared_ptr<IWebRequest>& request, const ActionGroupId& groupId) {
    return AddRequest(request, ActionQueue::EActionStart::NOW, groupId);
}

int WebRequestQueue::AddRequest(const std::shared_ptr<IWebRequest>& request, ActionQueue::EActionStart start,
                                const ActionGroupId& groupId) {
    // Must come before ToString, which would otherwise be called through a null pointer.
    if (!request) return -1;
    const std::string name = request->ToString();
    // The action holds the request until it ends.
    const ActionQueue::DOnActionAdded registerEnd = [this, request](int id) {
        // A request may end after the queue has gone; lock then gives nothing and the report is
        // dropped.
        request->Add_pOnResult([life = std::weak_ptr<WebRequestQueue*>(_life), id] {
            if (const std::shared_ptr<WebRequestQueue*> queue = life.lock())
                (*queue)->_actionQueue.OnActionComplete(id);
        });
    };
    return _actionQueue.AddAction([request] { request->Send(); }, registerEnd, true, name, groupId, start);
}

void WebRequestQueue::CancelRequests(const ActionGroupId& groupId) {
    if (groupId.IsNone()) {
        _actionQueue.Reset();
    } else {
        _actionQueue.CancelActions(groupId);
    }
}

void WebRequestQueue::Update() {
    if (!_isPaused) _actionQueue.DoActions(_canStartNextRequest);
}

void WebRequestQueue::PauseRequests(bool wantPaused, const RequestSource& requester) {
    _isPausedRequests.RequestState(wantPaused, requester, BooleanStateRequests::DEFAULT_PRIORITY, true);
}

}  // namespace BraskEngine
