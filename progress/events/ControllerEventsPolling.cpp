// ControllerEvents: the polls of the event list and of the prizes, and the reading of their replies.
#include "progress/events/ControllerEvents.h"

#include "round/flow/ControllerGameFlow.h"

#include "framework/services/GameClock.h"
#include "framework/services/PlatformProfile.h"

#include "utilities/json/JsonExtensions.h"

#include "engine/runtime/Time.h"
#include "engine/text/InvariantText.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <set>
#include <utility>

using BraskEngine::JsonNodePtr;
using BraskEngine::JsonNodeType;

namespace {

// Holds back only the start of a new download. Replies that arrive during a round are still read.
bool InRound() { return ControllerGameFlow::_pGameFlowState() == ControllerGameFlow::eGameFlowState::GAME_ROUND; }

// The floor of zero is what lets the polls test their timers for equality with 0.
void CountDown(float& timer, float deltaTime) { timer = std::max(0.0f, timer - deltaTime); }

std::optional<int32_t> Number(const std::string& text) { return engine::text::ParseInt32(text); }

// The reply's list member; none when the reply has no value or the member is a text (a JSON null reads as
// "Null") or of another kind.
JsonNodePtr ListMember(const std::string& body, std::string_view key) {
    if (body.empty()) return nullptr;
    const JsonNodePtr reply = BraskEngine::Extensions::LoadJson(body);
    if (!reply || !reply->IsObject() || !reply->Has(key)) return nullptr;
    const JsonNodePtr& list = reply->Get(key);
    return list && list->IsArray() ? list : nullptr;
}

}  // namespace

void ControllerEvents::OnFrame() {
    const float deltaTime = engine::Time::DeltaTime();
    // The exchange empties the member before the handler runs, while the returned pointer keeps
    // the request alive until the call ends. Replies are handled ahead of the polls, so these see
    // the new state in the same frame.
    if (_eventsRequest && _eventsRequest->IsDone()) OnEventsReply(*std::exchange(_eventsRequest, nullptr));
    if (_prizesRequest && _prizesRequest->IsDone()) OnPrizesReply(*std::exchange(_prizesRequest, nullptr));
    // Finished claims are dropped whether they succeeded or failed; ReadPrizes decides from the
    // next list whether one must be repeated.
    std::erase_if(_claimRequests, [](const std::shared_ptr<WebApi::Request>& claim) { return claim->IsDone(); });
    PollEvents(deltaTime);
    PollPrizes(deltaTime);
}

// ---- The event list ----------------------------------------------------------------------------------------

void ControllerEvents::GetEvents() {
    _eventsState = eEventsState::GETTING_EVENTS;
    _eventsRequest = WebApi::Request::Send("getEvents", {}, 0);
}

// The state goes from waiting to getting in a single call, rests there until OnEventsReply sets
// success or error, and returns to waiting when the download timer runs out. Going offline also
// leads back to waiting, so the list is fetched afresh once the player is online again.
void ControllerEvents::PollEvents(float deltaTime) {
    const bool online = IsOnline();
    if (_eventsState == eEventsState::WAIT_LOGGED_IN && online) {
        _eventsState = eEventsState::GET_EVENTS;
        GetEvents();
    } else if (!online) {
        _eventsState = eEventsState::WAIT_LOGGED_IN;
    } else if (_eventsState == eEventsState::SUCCESS) {
        UpdateEvents(false);
    } else if (_eventsState == eEventsState::GET_EVENTS) {
        GetEvents();
    }
    if (_eventsState == eEventsState::ERROR || _eventsState == eEventsState::SUCCESS) {
        CountDown(_eventsDownloadTimer, deltaTime);
        // A timer that runs out during a round stays at 0, so the new download becomes due on the
        // first frame after the round.
        if (_eventsDownloadTimer == 0 && !InRound()) _eventsState = eEventsState::WAIT_LOGGED_IN;
    }
}

void ControllerEvents::OnEventsReply(const WebApi::Request& request) {
    if (request.Failed()) {
        _eventsState = eEventsState::ERROR;
        _eventsDownloadTimer = DOWNLOAD_TIME_ERROR;
        return;
    }
    ReadEvents(request.Text());
    // Forced, because ReadEvents has just overwritten the ended flags with the service's status.
    // This pass marks events whose end has already passed without waiting for the one-second
    // timer.
    UpdateEvents(true);
    _eventsDownloadTimer = DOWNLOAD_TIME;
    _eventsState = eEventsState::SUCCESS;
}

void ControllerEvents::ReadEvents(const std::string& body) {
    const JsonNodePtr list = ListMember(body, "events");
    if (!list) return;
    for (const JsonNodePtr& entry : list->Elements()) {
        const std::optional<int32_t> id = Number(WebApi::ReplyValue(entry, "i"));
        // End times are the invariant round-trip form in UTC; anything else stops the reading here.
        const std::optional<engine::DateTime> end = engine::DateTime::ParseRoundTrip(WebApi::ReplyValue(entry, "e"));
        // Entries read before the faulty one keep their changes, and the rest of the list is left
        // for the next poll.
        if (!id || !end || end->Kind() != engine::DateTimeKind::Utc) return;
        const std::string status = WebApi::ReplyValue(entry, "s");
        // Status 9 is ended with prizes to claim, status 8 ended without; with other values the
        // event counts as running until its end time passes.
        const bool ended = status == "9" || status == "8";
        const bool claimable = status == "9";
        // The known object is changed in place, so the selected event and other holders of the
        // pointer see the new end time and flags. Searching by id also prevents a second entry
        // when a list repeats one.
        if (const std::shared_ptr<CurrentEventData> known = FindEvent(*id)) {
            known->_ended = ended;
            known->_claimable = claimable;
            known->_endTime = *end;
            continue;
        }
        const std::optional<int32_t> type = Number(WebApi::ReplyValue(entry, "v"));
        if (!type) return;
        auto event = std::make_shared<CurrentEventData>();
        event->_title = WebApi::ReplyValue(entry, "t");
        event->_id = *id;
        event->_type = *type;
        event->_ended = ended;
        event->_claimable = claimable;
        event->_endTime = *end;
        _events.push_back(std::move(event));
        RefreshEventsScreen();
    }
}

void ControllerEvents::UpdateEvents(bool forceUpdate) {
    CountDown(_eventsUpdateTimer, engine::Time::DeltaTime());
    if (_eventsUpdateTimer > 0 && !forceUpdate) return;
    _eventsUpdateTimer = UPDATE_TIME;
    const engine::DateTime now = BraskEngine::GameClock::Now();
    // The ids are collected first, since erasing from _events inside the loop over it would
    // invalidate the loop's iterators.
    std::vector<int32_t> removals;
    for (const std::shared_ptr<CurrentEventData>& event : _events) {
        const engine::TimeSpan left = event->_endTime - now;
        // An event whose end is exactly now still counts as running.
        if (!event->_ended && left >= engine::TimeSpan::Zero()) continue;
        if (!event->_ended) {
            event->_ended = true;
            RefreshEventsScreen();
        }
        // The time left is negative after the end, and Days counts whole days. An end 2 days and
        // 23 hours ago gives -2 and the event stays; 3 days and 2 hours ago gives -3 and it goes.
        // An event the service ended early is therefore kept until three days after its listed end
        // time.
        if (left.Days() <= -REMOVE_AFTER_DAYS) removals.push_back(event->_id);
    }
    for (const int32_t id : removals) {
        std::erase_if(_events, [id](const std::shared_ptr<CurrentEventData>& event) { return event->_id == id; });
        RefreshEventsScreen();
    }
}

// ---- The prizes --------------------------------------------------------------------------------------------

void ControllerEvents::GetPrizes(const std::string& profileName) {
    _prizesState = ePrizesState::GETTING_PRIZES;
    // Remembered with the request so that ReadPrizes can tell which entries of _claimedHere belong
    // to the user whose list has arrived.
    _prizesProfile = profileName;
    _prizesRequest = WebApi::Request::Send("getPrizes", {{"username", profileName}}, 0);
}

void ControllerEvents::PollPrizes(float deltaTime) {
    const bool online = IsOnline();
    if (_prizesState == ePrizesState::WAIT_LOGGED_IN && online) {
        _prizesState = ePrizesState::GET_PRIZES;
        // Unlike the event poll, this one sends its request on the next frame, and only if the
        // player is still online then.
        return;
    }
    if (!online) {
        _prizesState = ePrizesState::WAIT_LOGGED_IN;
        return;
    }
    if (_prizesState == ePrizesState::GET_PRIZES)
        GetPrizes(BraskEngine::PlatformProfile::GetUniqueLeaderboardProfileName());
    if (_prizesState == ePrizesState::ERROR || _prizesState == ePrizesState::SUCCESS) {
        CountDown(_prizesDownloadTimer, deltaTime);
        if (_prizesDownloadTimer == 0 && !InRound()) _prizesState = ePrizesState::WAIT_LOGGED_IN;
    }
}

void ControllerEvents::OnPrizesReply(const WebApi::Request& request) {
    if (request.Failed()) {
        _prizesState = ePrizesState::ERROR;
        _prizesDownloadTimer = DOWNLOAD_TIME_ERROR;
        return;
    }
    const std::string body = request.Text();
    _prizesState = body.empty() ? ePrizesState::ERROR : ePrizesState::SUCCESS;
    ReadPrizes(body);
    _prizesDownloadTimer = DOWNLOAD_TIME;
}

void ControllerEvents::ReadPrizes(const std::string& body) {
    const JsonNodePtr list = ListMember(body, "prizes");
    if (!list) return;
    // Gathers the ids the service lists as unclaimed; the loop over _claimedHere at the end is
    // decided by it.
    std::set<int32_t> waiting;
    bool complete = true;
    for (const JsonNodePtr& entry : list->Elements()) {
        const std::optional<int32_t> id = Number(WebApi::ReplyValue(entry, "id"));
        if (!id) {
            complete = false;
            break;
        }
        // Only the value 9 means that a prize is waiting; other values are treated as claimed.
        const bool claimed = WebApi::ReplyValue(entry, "c") != "9";
        if (!claimed) waiting.insert(*id);
        const auto here = _claimedHere.find(*id);
        // A claim counts only for the profile this list was asked for, so one user's claim does
        // not mark another user's prize for the same event.
        const bool claimedHere = here != _claimedHere.end() && here->second == _prizesProfile;
        if (const auto known = _prizes.find(*id); known != _prizes.end()) {
            // For a known prize only the claimed flag is refreshed; place and total keep the
            // values from its first reading. The local claim wins while the service has yet to
            // register it.
            known->second->_claimed = claimed || claimedHere;
            continue;
        }
        const std::optional<int32_t> position = Number(WebApi::ReplyValue(entry, "p"));
        const std::optional<int32_t> total = Number(WebApi::ReplyValue(entry, "t"));
        if (!position || !total) {
            // Leaves the loop instead of the method, so that claims are still repeated for the
            // prizes read so far.
            complete = false;
            break;
        }
        auto prize = std::make_shared<CurrentPrizeData>();
        prize->_id = *id;
        prize->_position = *position;
        prize->_total = *total;
        prize->_claimed = claimed || claimedHere;
        _prizes.emplace(*id, std::move(prize));
    }
    // A claim made here goes out again while the service still lists its prize as waiting, and is settled
    // once the service lists it no more as waiting.
    for (auto it = _claimedHere.begin(); it != _claimedHere.end();) {
        const bool ours = it->second == _prizesProfile;
        const bool stillWaiting = waiting.contains(it->first);
        // SendClaim adds to _claimRequests only, so the map being walked here is not changed by
        // it.
        if (ours && stillWaiting) SendClaim(it->first, it->second);
        // A claim is forgotten only after a list read to its end. In a list that broke off, a
        // missing id may merely stand behind the faulty entry, and erasing its claim would let the
        // prize show as unclaimed again. Claims of other profiles wait for a list of their own.
        it = ours && !stillWaiting && complete ? _claimedHere.erase(it) : std::next(it);
    }
}
