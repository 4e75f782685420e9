#pragma once

#include "framework/core/RequestSource.h"

#include "engine/core/Delegate.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class BraskDebugMenu;

namespace BraskEngine {

// One boolean of the application decided by the requests that independent parts place and withdraw,
// and applied through the owner's pair of callbacks. Each request names its source, a priority and the
// state it wants: the strictly highest priority decides, disagreeing requests at that priority go to
// ResolveConflict (the default state unless overridden), and without requests the default holds.
// Under the default identity a source holds at most one request, so asking twice and withdrawing once
// leaves none.
//   BooleanStateRequests blocks({this, &Handler::SetBlocked}, {this, &Handler::IsBlocked}, false);
//   blocks.RequestState(true, source, BooleanStateRequests::DEFAULT_PRIORITY, true);
class BooleanStateRequests {
public:
    using DSetState = engine::Delegate<void(bool value)>;
    using DGetState = engine::Delegate<bool()>;
    using DRequestAction = engine::Delegate<void(const RequestSource& source, int32_t priority, bool state)>;

    // Which fields of a request identify it when it is added or withdrawn (flags).
    enum class ERequestField { NULL_FIELD = 0, SOURCE = 1, PRIORITY = 2, STATE = 4, DEFAULT_ID_FIELDS = SOURCE };

    // A named request source where no natural owner object exists; its text form is the name.
    class Context {
    public:
        Context() : Context("Anon") {}
        explicit Context(std::string name) : _name(std::move(name)) {}
        const std::string& ToString() const { return _name; }

    private:
        std::string _name;
    };

    struct Request {
        RequestSource _source;
        int32_t _priority = DEFAULT_PRIORITY;
        bool _state = false;
    };

    static constexpr const char* LOG_TAG = "[BooleanStateRequests] ";
    static constexpr int32_t DEFAULT_PRIORITY = 0;

    // Applies the default at once when `getState` reports otherwise.
    BooleanStateRequests(DSetState setState, DGetState getState, bool defaultState,
                         ERequestField requestIdFields = ERequestField::DEFAULT_ID_FIELDS);
    BooleanStateRequests(const BooleanStateRequests&) = delete;
    BooleanStateRequests& operator=(const BooleanStateRequests&) = delete;
    virtual ~BooleanStateRequests() = default;

    // Adds or updates (wantRequest true) or withdraws (false) the request identified by
    // (source, priority, wantState) under the identity fields.
    void RequestState(bool wantRequest, const RequestSource& source, int32_t priority = DEFAULT_PRIORITY,
                      bool wantState = true);
    void SetDefaultState(bool defaultState);
    bool _pDefaultState() const { return _defaultState; }
    // Drops every request.
    void Clear();
    // Calls the action once per request, in the order they were placed.
    void ForEachStateRequest(const DRequestAction& action) const;
    const std::vector<Request>& _pRequests() const { return _requests; }
    // The state the requests decide (what the next refresh applies).
    bool GetDesiredState() const;

    // A debug page "<menuName>" listing the state and the requests, with a button "Reset State"; the
    // caller registers it. A page that outlives this object shows that the states are gone and its
    // button does nothing.
    std::shared_ptr<BraskDebugMenu> CreateDebugMenu(const std::string& menuName);

    // The state when the requests of the winning priority disagree.
    virtual bool ResolveConflict(int32_t priority) const;

private:
    const Request* FindRequest(const RequestSource& source, int32_t priority, bool state) const;
    void AddRequest(const RequestSource& source, int32_t priority, bool state);
    void RemoveRequest(const RequestSource& source, int32_t priority, bool state);
    void Refresh();
    std::string DebugText() const;

    DSetState _setState;
    DGetState _getState;
    bool _defaultState;
    ERequestField _requestIdFields;
    std::vector<Request> _requests;
    // Debug pages hold it weakly: it expires with this object.
    std::shared_ptr<const char> _life = std::make_shared<const char>('\0');
};

constexpr BooleanStateRequests::ERequestField operator|(BooleanStateRequests::ERequestField a,
                                                        BooleanStateRequests::ERequestField b) {
    return static_cast<BooleanStateRequests::ERequestField>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr bool HasField(BooleanStateRequests::ERequestField fields, BooleanStateRequests::ERequestField field) {
    return (static_cast<int>(fields) & static_cast<int>(field)) != 0;
}

}  // namespace BraskEngine
