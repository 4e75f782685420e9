/*
 * Folds a list of requests into one boolean and pushes the result out through the owner's setter.
 * Each change to the list or to the default ends in Refresh, which asks GetDesiredState for the
 * result and calls the setter only when the getter disagrees. Nothing polls: a state the owner
 * changes by itself stays until the next Refresh. The debug page reads the same data and clears
 * the list through Clear.
 */
#include "framework/core/BooleanStateRequests.h"

#include "framework/debugmenu/BraskDebugMenu.h"
#include "framework/debugmenu/BraskDebugMenuButton.h"

#include "engine/core/Log.h"

#include <limits>
#include <utility>

namespace BraskEngine {

namespace {

const char* BoolText(bool value) { return value ? "True" : "False"; }

}  // namespace

BooleanStateRequests::BooleanStateRequests(DSetState setState, DGetState getState, bool defaultState,
                                           ERequestField requestIdFields)
    : _setState(std::move(setState)),
      _getState(std::move(getState)),
      _defaultState(defaultState),
      _requestIdFields(requestIdFields) {
    // The getter, and perhaps the setter, run during construction, so what they touch must be
    // ready: an owner holding this object as a member needs the fields they use declared before
    // it.
    Refresh();
}

void BooleanStateRequests::RequestState(bool wantRequest, const RequestSource& source, int32_t priority,
                                        bool wantState) {
    if (wantRequest) {
        AddRequest(source, priority, wantState);
    } else {
        RemoveRequest(source, priority, wantState);
    }
}

// A field outside the identity mask is not compared, and the first match in placement order wins.
// With NULL_FIELD any request matches, so the list never grows beyond one entry.
const BooleanStateRequests::Request* BooleanStateRequests::FindRequest(const RequestSource& source, int32_t priority,
                                                                       bool state) const {
    for (const Request& request : _requests) {
        if (HasField(_requestIdFields, ERequestField::SOURCE) && !(request._source == source)) continue;
        if (HasField(_requestIdFields, ERequestField::PRIORITY) && request._priority != priority) continue;
        if (HasField(_requestIdFields, ERequestField::STATE) && request._state != state) continue;
        return &request;
    }
    return nullptr;
}

void BooleanStateRequests::AddRequest(const RequestSource& source, int32_t priority, bool state) {
    if (source.IsNull()) {
        engine::Log::Error(std::string(LOG_TAG) + "Can not add request with null source!");
        return;
    }
    // Under SOURCE alone, a source asking (0, true) and then (5, false) rewrites its one entry;
    // under SOURCE | PRIORITY the second call adds another entry.
    if (const Request* found = FindRequest(source, priority, state)) {
        Request& request = _requests[static_cast<size_t>(found - _requests.data())];
        bool changed = false;
        if (!(request._source == source)) {
            request._source = source;
            changed = true;
        }
        if (request._state != state) {
            request._state = state;
            changed = true;
        }
        if (request._priority != priority) {
            request._priority = priority;
            changed = true;
        }
        // An identical repeat stops here, so it does not apply the state again.
        if (!changed) return;
    } else {
        _requests.push_back({source, priority, state});
    }
    Refresh();
}

// Under the default identity the priority and state passed here play no part in the match. A null
// source only warns, because without SOURCE in the mask the other fields can still find a request.
void BooleanStateRequests::RemoveRequest(const RequestSource& source, int32_t priority, bool state) {
    if (source.IsNull()) engine::Log::Warning(std::string(LOG_TAG) + "Removing request with null source!");
    const Request* found = FindRequest(source, priority, state);
    if (found == nullptr) return;
    _requests.erase(_requests.begin() + (found - _requests.data()));
    Refresh();
}

void BooleanStateRequests::SetDefaultState(bool defaultState) {
    _defaultState = defaultState;
    Refresh();
}

void BooleanStateRequests::Clear() {
    _requests = {};
    Refresh();
}

void BooleanStateRequests::ForEachStateRequest(const DRequestAction& action) const {
    if (!action) return;
    // The action may place or withdraw requests: walk a copy.
    const std::vector<Request> requests = _requests;
    // Because of the copy, a request withdrawn by the action is still visited and one placed by it
    // is not.
    for (const Request& request : requests) action(request._source, request._priority, request._state);
}

bool BooleanStateRequests::GetDesiredState() const {
    if (_requests.empty()) return _defaultState;
    int32_t bestPriority = std::numeric_limits<int32_t>::min();
    bool candidate = _defaultState;
    bool conflict = false;
    // Example with default false: (0, true), (5, true), (5, false) raise the best priority to 5
    // and then mark a conflict, so ResolveConflict(5) decides. A later (7, true) would clear the
    // conflict and win alone.
    for (const Request& request : _requests) {
        if (request._priority > bestPriority) {
            bestPriority = request._priority;
            candidate = request._state;
            conflict = false;
        } else if (request._priority == bestPriority && request._state != candidate) {
            conflict = true;
        }
    }
    return conflict ? ResolveConflict(bestPriority) : candidate;
}

bool BooleanStateRequests::ResolveConflict(int32_t) const { return _defaultState; }

void BooleanStateRequests::Refresh() {
    const bool desired = GetDesiredState();
    // Comparing with the getter instead of a remembered value also corrects a state changed from
    // outside.
    if (_getState() != desired) _setState(desired);
}

std::string BooleanStateRequests::DebugText() const {
    std::string text = std::string("Current State: ") + BoolText(_getState()) + "\n" +
                       "Desired State: " + BoolText(GetDesiredState()) + "\n" + "Requests:\n";
    for (const Request& request : _requests) {
        text += request._source.ToString() + ": " + BoolText(request._state) + " (" +
                std::to_string(request._priority) + ")\n";
    }
    return text;
}

std::shared_ptr<BraskDebugMenu> BooleanStateRequests::CreateDebugMenu(const std::string& menuName) {
    auto page = std::make_shared<BraskDebugMenu>(menuName, true);
    // The page can outlive this object, so both callbacks test the token before they touch `this`.
    const std::weak_ptr<const char> life = _life;
    page->AddInfoTextFunction(BraskDebugMenu::DTextFunction([this, life] {
                                  return life.expired() ? std::string("The states are gone") : DebugText();
                              }),
                              false);
    page->AddButton(std::make_shared<BraskDebugMenuButton>(*page, std::string("Reset State"),
                                                           BraskDebugMenuButton::Action([this, life] {
                                                               if (!life.expired()) Clear();
                                                           })));
    return page;
}

}  // namespace BraskEngine
