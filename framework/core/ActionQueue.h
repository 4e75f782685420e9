#pragma once

#include "framework/core/ActionGroupId.h"
#include "utilities/collections/SimpleIntegerIdGenerator.h"

#include "engine/core/Delegate.h"
#include "engine/core/Event.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace BraskEngine {

// Runs callables (actions) one after another in a controlled order. Each action gets a program-wide id,
// may belong to a group, and is synchronous (finished when its call returns) or asynchronous (finished
// when its id is reported back through OnActionComplete). Actions start only inside DoActions, which the
// owner calls (once a frame, say) with a rule that says whether the next one may start, or inside
// AddAction for a NOW action. Events report every start, every end and the moment nothing is left.
//
// An action whose call throws is cancelled (it ends, and stops counting as active) before the error
// passes on to the caller, so it never holds a place among the active actions. Skipping a cancelled
// action, or taking an ended one out of the list, that leaves nothing waiting or running raises the
// all-ended event as the end of an action would, so that event is never missed. Under ON_ALL_ENDED the
// ended actions leave the list before that event, so an action its subscribers add waits and runs.
//   ActionQueue queue("Requests");
//   int id = queue.AddAction({this, &Client::Send}, {}, true, "send");
//   queue.DoActions(2);               // at most two running at once
//   queue.OnActionComplete(id);       // when the answer has come
class ActionQueue {
public:
    enum class EActionState { NULL_STATE = 0, WAITING = 1, ACTIVE = 2, COMPLETE = 3, CANCELLED = 4 };
    friend constexpr auto EngineEnumNameTable(const EActionState*) {
        using Entry = std::pair<EActionState, std::string_view>;
        return std::array{Entry{EActionState::NULL_STATE, "NULL"}, Entry{EActionState::WAITING, "WAITING"},
                          Entry{EActionState::ACTIVE, "ACTIVE"}, Entry{EActionState::COMPLETE, "COMPLETE"},
                          Entry{EActionState::CANCELLED, "CANCELLED"}};
    }

    // Where AddAction puts a new action: behind everything, ahead of every waiting action, or ahead of
    // them and started at once.
    enum class EActionStart { LAST = 0, NEXT = 1, NOW = 2 };
    // When ended actions leave the list: all at once when everything has ended, each as it ends, or only
    // at Reset.
    enum class EActionRemovePolicy { ON_ALL_ENDED = 0, ON_ONE_ENDED = 1, UNMANAGED = 2 };

    using DAction = engine::Delegate<void()>;
    using DOnActionAdded = engine::Delegate<void(int actionId)>;
    using DIsNextActionAllowed = engine::Delegate<bool()>;
    using DGetSystemSeconds = engine::Delegate<float()>;

    // One queued action.
    struct Node {
        int _actionId = -1;
        DAction _action;  // dropped when the action ends
        bool _isAsync = false;
        std::string _name;
        EActionState _state = EActionState::NULL_STATE;
    };

    ActionQueue() : ActionQueue("unnamed queue") {}
    explicit ActionQueue(std::string name);

    // Queues the action and answers its id, or -1 (consuming no id) without an action. onActionAdded
    // gets the id before a NOW action runs.
    int AddAction(DAction action, const DOnActionAdded& onActionAdded = {}, bool isAsyncAction = false,
                  std::optional<std::string> name = std::nullopt, const ActionGroupId& groupId = {},
                  EActionStart start = EActionStart::LAST);

    // Starts waiting actions in order while the rule allows (asked before every start); none: always.
    void DoActions(const DIsNextActionAllowed& isNextActionAllowed = {});
    // At most `maxActions` running at once (a synchronous action counts although it ends at once).
    void DoActions(int maxActions);
    // Starts actions while less than `maxSeconds` have passed since the call.
    void DoActions(float maxSeconds, const DGetSystemSeconds& getSystemSeconds);

    // An asynchronous action reports that it has finished.
    void OnActionComplete(int actionId);
    // The action ends as cancelled (a waiting one keeps its place and is skipped); an unknown id does
    // nothing. Work an asynchronous action has begun goes on; its later report is ignored.
    void CancelAction(int actionId);
    // Cancels every action of the group, in the order they were added.
    void CancelActions(const ActionGroupId& groupId);
    // With none, _pIsAllActionsEnded; else whether every action of the group still in the list has ended
    // (true for a group never used).
    bool IsAllActionsEnded(const ActionGroupId& groupId = {}) const;

    // Forgets every action and group; raises nothing. Running actions' later reports meet a warning.
    void Reset();
    void SetActionRemovePolicy(EActionRemovePolicy removePolicy) { _removePolicy = removePolicy; }

    engine::Event<int>& _pOnActionStarted() { return _onActionStarted; }
    engine::Event<int>& _pOnActionEnded() { return _onActionEnded; }
    engine::Event<>& _pOnAllActionsEnded() { return _onAllActionsEnded; }

    // "[ActionQueue:<name>] ".
    std::string _pLogTag() const { return "[ActionQueue:" + _name + "] "; }
    bool _pIsNextAction() const { return _nextNode < _nodes.size(); }
    // Nothing waits to start (actions may still be running).
    bool _pIsEmpty() const { return _nextNode == _nodes.size(); }
    bool _pIsAllActionsEnded() const { return _pIsEmpty() && _numActive == 0; }
    int _pTotalCount() const { return static_cast<int>(_nodes.size()); }
    int _pActiveCount() const { return _numActive; }

private:
    static SimpleIntegerIdGenerator& ActionIdGenerator();

    std::optional<size_t> FindNode(int actionId) const;
    // Takes the node at _nextNode and starts, skips or refuses it.
    void StartNextAction();
    void StartWaitingAction(int actionId, bool isAsync);
    void SetState(size_t index, EActionState state);
    void OnActionEnded(int actionId);
    // Under ON_ALL_ENDED empties the queue, then raises the all-ended event (whose subscribers may add
    // actions).
    void OnAllActionsEnded();
    void LogUnexpectedState(EActionState state) const;

    std::string _name;
    EActionRemovePolicy _removePolicy = EActionRemovePolicy::ON_ALL_ENDED;
    std::vector<Node> _nodes;
    std::unordered_map<ActionGroupId, std::vector<int>> _actionGroups;
    size_t _nextNode = 0;
    int _numActive = 0;
    engine::Event<int> _onActionStarted;
    engine::Event<int> _onActionEnded;
    engine::Event<> _onAllActionsEnded;
};

}  // namespace BraskEngine
