/*
 * Keeps the actions in one list divided by _nextNode: nodes before it have been taken, nodes from
 * it on have not. DoActions takes them through StartNextAction, and from then on state changes go
 * through SetState, which keeps _numActive in step and raises the started event. An ending action
 * passes to OnActionEnded, which raises the ended event, applies the remove policy and notices
 * when nothing is left. Subscribers and actions may call back into the queue, so nodes are found
 * again by id after such calls.
 */
#include "framework/core/ActionQueue.h"

#include "engine/core/EnumNames.h"
#include "engine/core/Log.h"

namespace BraskEngine {

namespace {

bool IsEnded(ActionQueue::EActionState state) {
    return state == ActionQueue::EActionState::COMPLETE || state == ActionQueue::EActionState::CANCELLED;
}

}  // namespace

SimpleIntegerIdGenerator& ActionQueue::ActionIdGenerator() {
    // One counter for every queue of the process: no two actions share an id.
    static SimpleIntegerIdGenerator generator;
    return generator;
}

ActionQueue::ActionQueue(std::string name) : _name(std::move(name)) { Reset(); }

int ActionQueue::AddAction(DAction action, const DOnActionAdded& onActionAdded, bool isAsyncAction,
                           std::optional<std::string> name, const ActionGroupId& groupId, EActionStart start) {
    if (!action) return -1;
    const int actionId = ActionIdGenerator()._pNew();
    Node node{actionId, std::move(action), isAsyncAction, name ? std::move(*name) : "unnamed action",
              EActionState::NULL_STATE};
    if (!groupId.IsNone()) _actionGroups[groupId].push_back(actionId);
    node._state = EActionState::WAITING;
    if (start == EActionStart::LAST) {
        _nodes.push_back(std::move(node));
    } else {
        // Goes in front of everything not yet taken, so later additions run first: with A waiting,
        // adding B and then C as NEXT gives C, B, A.
        _nodes.insert(_nodes.begin() + static_cast<std::ptrdiff_t>(_nextNode), std::move(node));
    }
    if (onActionAdded) onActionAdded(actionId);
    // The callback above may have emptied the queue, so there may be no node left to take.
    if (start == EActionStart::NOW && _pIsNextAction()) StartNextAction();
    return actionId;
}

void ActionQueue::DoActions(const DIsNextActionAllowed& isNextActionAllowed) {
    // Tested afresh on each pass, so an action queued by a running one can start within this same
    // call.
    while (_pIsNextAction()) {
        if (isNextActionAllowed && !isNextActionAllowed()) return;
        StartNextAction();
    }
}

void ActionQueue::DoActions(int maxActions) {
    // Begins with the actions already running: with 1 active and a limit of 3, the rule passes at
    // 1 and 2 and refuses at 3, so two more start. Skipping a cancelled node uses up a count too.
    int counted = _numActive;
    DoActions(DIsNextActionAllowed([&counted, maxActions] { return counted++ < maxActions; }));
}

void ActionQueue::DoActions(float maxSeconds, const DGetSystemSeconds& getSystemSeconds) {
    // The clock is read only between starts, so a long action can overrun the limit.
    const float startSeconds = getSystemSeconds();
    DoActions(DIsNextActionAllowed(
        [&getSystemSeconds, startSeconds, maxSeconds] { return getSystemSeconds() - startSeconds < maxSeconds; }));
}

void ActionQueue::OnActionComplete(int actionId) {
    const std::optional<size_t> index = FindNode(actionId);
    if (!index) {
        engine::Log::Warning(_pLogTag() + "Failed to find action " + std::to_string(actionId));
        return;
    }
    // A second report for an action still in the list, or a report for one not yet started, ends
    // in the error log.
    const EActionState state = _nodes[*index]._state;
    if (state == EActionState::ACTIVE) {
        SetState(*index, EActionState::COMPLETE);
    } else if (state != EActionState::CANCELLED) {
        LogUnexpectedState(state);
    }
}

void ActionQueue::CancelAction(int actionId) {
    if (const std::optional<size_t> index = FindNode(actionId)) SetState(*index, EActionState::CANCELLED);
}

void ActionQueue::CancelActions(const ActionGroupId& groupId) {
    const auto group = _actionGroups.find(groupId);
    if (group == _actionGroups.end()) return;
    // A copy: cancelling may empty the queue, and with it the group map.
    const std::vector<int> actionIds = group->second;
    for (const int actionId : actionIds) CancelAction(actionId);
}

bool ActionQueue::IsAllActionsEnded(const ActionGroupId& groupId) const {
    if (groupId.IsNone()) return _pIsAllActionsEnded();
    const auto group = _actionGroups.find(groupId);
    if (group == _actionGroups.end()) return true;
    for (const int actionId : group->second) {
        // Ids stay in their group until Reset, even after ON_ONE_ENDED has removed the node, so an
        // id without a node counts as ended.
        const std::optional<size_t> index = FindNode(actionId);
        if (index && !IsEnded(_nodes[*index]._state)) return false;
    }
    return true;
}

// List, groups and counters go together, since _nextNode is an index into the list. The name, the
// remove policy and the event subscribers stay.
void ActionQueue::Reset() {
    _nodes = {};
    _actionGroups = {};
    _nextNode = 0;
    _numActive = 0;
}

std::optional<size_t> ActionQueue::FindNode(int actionId) const {
    // Searches node by node, because NEXT and NOW insertions leave the ids out of order.
    for (size_t i = 0; i < _nodes.size(); ++i) {
        if (_nodes[i]._actionId == actionId) return i;
    }
    return std::nullopt;
}

void ActionQueue::StartNextAction() {
    const Node& node = _nodes[_nextNode++];
    switch (node._state) {
        // The id and the flag are passed by value, as the node may move or vanish while the action
        // starts.
        case EActionState::WAITING: StartWaitingAction(node._actionId, node._isAsync); break;
        case EActionState::CANCELLED:
            // While it still stood in the list, the cancelled node kept the queue from counting as
            // empty, so the check is made again now that it has been passed.
            if (_pIsAllActionsEnded()) OnAllActionsEnded();
            break;
        default: LogUnexpectedState(node._state); break;
    }
}

void ActionQueue::StartWaitingAction(int actionId, bool isAsync) {
    SetState(_nextNode - 1, EActionState::ACTIVE);
    // The started event, the action and its own reports may reshape the list: the node is looked up again
    // after each of them, and the action is called through a copy, so that ending it from inside its own
    // call does not drop the callable that runs.
    std::optional<size_t> index = FindNode(actionId);
    if (!index) return;
    const DAction action = _nodes[*index]._action;
    try {
        action();
    } catch (...) {
        index = FindNode(actionId);
        // By the time it throws, the action may already have ended or been removed by a Reset.
        if (index && _nodes[*index]._state == EActionState::ACTIVE) SetState(*index, EActionState::CANCELLED);
        throw;
    }
    if (isAsync) return;
    index = FindNode(actionId);
    if (index) SetState(*index, EActionState::COMPLETE);
}

void ActionQueue::SetState(size_t index, EActionState state) {
    Node& node = _nodes[index];
    // Lets a synchronous action report its own completion: the COMPLETE set after its call then
    // changes nothing and raises no second event.
    if (node._state == state) return;
    const int actionId = node._actionId;
    // Count and state are settled before an event goes out, so subscribers read the new values.
    if (node._state == EActionState::ACTIVE) --_numActive;
    node._state = state;
    if (state == EActionState::ACTIVE) {
        ++_numActive;
        _onActionStarted.Raise(actionId);
    } else if (IsEnded(state)) {
        OnActionEnded(actionId);
    }
}

void ActionQueue::OnActionEnded(int actionId) {
    if (const std::optional<size_t> index = FindNode(actionId)) _nodes[*index]._action = {};
    _onActionEnded.Raise(actionId);
    // Remembered from before the removal, so that the check at the end does not raise the
    // all-ended event a second time.
    const bool allEnded = _pIsAllActionsEnded();
    if (allEnded) {
        OnAllActionsEnded();
        if (_removePolicy == EActionRemovePolicy::ON_ALL_ENDED) return;
    }
    if (_removePolicy != EActionRemovePolicy::ON_ONE_ENDED) return;
    const std::optional<size_t> index = FindNode(actionId);
    if (!index) return;
    _nodes.erase(_nodes.begin() + static_cast<std::ptrdiff_t>(*index));
    // Keeps _nextNode on the same node: with A, B, C and _nextNode at 2, removing A leaves B, C
    // and moves it to 1, still C.
    if (*index < _nextNode) --_nextNode;
    // Taking out a cancelled action that was the only one waiting leaves nothing to do.
    if (!allEnded && _pIsAllActionsEnded()) OnAllActionsEnded();
}

// The ended actions leave before the event, so that work its subscribers add stays queued and runs.
void ActionQueue::OnAllActionsEnded() {
    if (_removePolicy == EActionRemovePolicy::ON_ALL_ENDED) Reset();
    _onAllActionsEnded.Raise();
}

void ActionQueue::LogUnexpectedState(EActionState state) const {
    engine::Log::Error(_pLogTag() + "Unexpected action state: " + std::string(engine::EnumName(state)));
}

}  // namespace BraskEngine
