/*
 * Owns the table of timed events and the player's prizes, and answers questions about them through
 * static accessors that fall back to empty values when there is no instance. Creation puts both
 * polls in their waiting state, from which the per-frame polling starts the downloads once
 * IsOnline holds. A claim marks the prize at once, remembers the profile it was made for and sends
 * a request; the reading of later prize replies relies on that memory. A change of user drops the
 * prizes and any prize request under way, but keeps the events.
 */
#include "progress/events/ControllerEvents.h"

#include "progress/collections/ControllerCollections.h"
#include "progress/services/ProgressScreens.h"
#include "round/data/GameData.h"
#include "round/flow/GameFlowScreens.h"
#include "round/format/GlobalDefines.h"
#include "round/services/SelectedEvent.h"

#include "framework/localisation/LocalisationFacade.h"
#include "framework/services/GameClock.h"
#include "framework/services/PlatformProfile.h"
#include "framework/startup/SingleInstance.h"

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"

#include <algorithm>
#include <cctype>

using BraskEngine::GameClock;
using BraskEngine::PlatformProfile;
using GameDefines::eEventRanking;

ENGINE_REGISTER_TYPE(ControllerEvents)

namespace {

// The localised text of the key with "[A]" replaced by `count`.
std::string CountText(const char* key, const std::string& count) {
    std::string text = BraskEngine::LocalisationFacade::Instance().GetString(key).value_or(std::string());
    const size_t at = text.find("[A]");
    // Only the first marker is replaced, and a text without one is returned unchanged. An unknown
    // key yields an empty string.
    if (at != std::string::npos) text.replace(at, 3, count);
    return text;
}

}  // namespace

void ControllerEvents::OnCreate() {
    // An instance whose claim is refused leaves here, before it can subscribe to the user change
    // or replace the installed source.
    if (!BraskEngine::ClaimSingleInstance(_instance, *this,
                                          BraskEngine::SingleInstancePolicy::Controller(DEBUG_LOG_PREFIX)))
        return;
    engine::DontDestroyOnLoad(&GetGameObject());
    _events.clear();
    _prizes.clear();
    _eventsState = eEventsState::WAIT_LOGGED_IN;
    _prizesState = ePrizesState::WAIT_LOGGED_IN;
    _eventsUpdateTimer = UPDATE_TIME;
    _eventsDownloadTimer = DOWNLOAD_TIME;
    _prizesDownloadTimer = DOWNLOAD_TIME;
    PlatformProfile::OnOverideUserChanged().Subscribe({this, &ControllerEvents::OnOverideUserChanged});
    // The callback looks at _selectedEvent each time it is called, so a later selection is seen
    // without installing the source again.
    SelectedEvent::InstallSource(
        {this, [this]() -> std::optional<SelectedEvent::Selection> {
             if (!_selectedEvent) return std::nullopt;
             return SelectedEvent::Selection{_selectedEvent->_type, std::to_string(_selectedEvent->_id)};
         }});
}

void ControllerEvents::OnRemove() {
    // An instance that does not hold the slot did not subscribe in OnCreate. Without this test its
    // removal would clear the source that the active instance installed.
    if (_instance.Get() != this) return;
    PlatformProfile::OnOverideUserChanged().Unsubscribe({this, &ControllerEvents::OnOverideUserChanged});
    SelectedEvent::InstallSource({});
    BraskEngine::ReleaseSingleInstance(_instance, *this);
}

// ---- Accessors ---------------------------------------------------------------------------------------------

const ControllerEvents::EventTable* ControllerEvents::_pEvents() { return _instance ? &_instance->_events : nullptr; }

const ControllerEvents::PrizeTable* ControllerEvents::_pPrizes() { return _instance ? &_instance->_prizes : nullptr; }

// The returned pointer shares ownership, so a selected event stays usable after UpdateEvents has
// dropped it from the table.
std::shared_ptr<CurrentEventData> ControllerEvents::_pSelectedEvent() {
    return _instance ? _instance->_selectedEvent : nullptr;
}

void ControllerEvents::_pSelectedEvent(std::shared_ptr<CurrentEventData> selected) {
    if (_instance) _instance->_selectedEvent = std::move(selected);
}

ControllerEvents::eEventsState ControllerEvents::_pEventsState() {
    return _instance ? _instance->_eventsState : eEventsState::INVALID;
}

ControllerEvents::ePrizesState ControllerEvents::_pPrizeState() {
    return _instance ? _instance->_prizesState : ePrizesState::INVALID;
}

std::shared_ptr<CurrentEventData> ControllerEvents::FindEvent(int32_t eventID) {
    if (!_instance) return nullptr;
    for (const std::shared_ptr<CurrentEventData>& event : _instance->_events)
        if (event->_id == eventID) return event;
    return nullptr;
}

bool ControllerEvents::IsOnline() {
    // Both polls ask this every frame and fall back to waiting as soon as one of the conditions
    // fails.
    return PlatformProfile::_pIsLoggedIn() && PlatformProfile::_pIsKavenorEnabled() &&
           !ControllerCollections::_pUserName().empty() && GameData::_pLeaderboardsEnabled();
}

// ---- Claims, rankings and texts ----------------------------------------------------------------------------

void ControllerEvents::ClaimPrize(int32_t eventID, const std::string& profileName) {
    // Without a listed prize nothing is marked and no request goes out.
    const auto found = _prizes.find(eventID);
    if (found == _prizes.end()) return;
    found->second->_claimed = true;
    // ReadPrizes consults this entry to keep the prize claimed and to send the claim again. The
    // profile name is stored because another user may hold a prize for the same event.
    _claimedHere[eventID] = profileName;
    SendClaim(eventID, profileName);
}

void ControllerEvents::SendClaim(int32_t eventID, const std::string& profileName) {
    // The request is kept so that OnFrame can drop it when it is done. Its outcome is not examined
    // there; a claim that did not arrive shows up as a prize still waiting in a later list.
    _claimRequests.push_back(
        WebApi::Request::Send("claimPrize", {{"username", profileName}, {"eventID", std::to_string(eventID)}}, 0));
}

eEventRanking ControllerEvents::GetRanking(int32_t position, int32_t total) {
    // The cups go by place alone, however few players took part.
    if (position == 1) return eEventRanking::GOLD_CUP;
    if (position == 2) return eEventRanking::SILVER_CUP;
    if (position == 3) return eEventRanking::BRONZE_CUP;
    // The bands run from the narrowest to the widest and the first match wins, so this order must
    // be kept for a player to get the best badge earned.
    const struct {
        float fraction;
        eEventRanking ranking;
    } bands[] = {{0.05f, eEventRanking::PLATINUM_BADGE},
                 {0.10f, eEventRanking::GOLD_BADGE},
                 {0.25f, eEventRanking::SILVER_BADGE},
                 {0.5f, eEventRanking::BRONZE_BADGE}};
    for (const auto& band : bands) {
        // The limit is cut to a whole number. With 50 players the limits are 2, 5, 12 and 25, so
        // place 4 earns the gold badge, place 12 the silver one, place 25 the bronze one, and
        // place 26 is unranked.
        const auto limit = static_cast<int64_t>(static_cast<float>(total) * band.fraction);
        if (limit >= position) return band.ranking;
    }
    return eEventRanking::UNRANKED;
}

std::string ControllerEvents::EventEndsString(const CurrentEventData& eventData) {
    const engine::DateTime now = GameClock::Now();
    if (eventData._ended) {
        const engine::TimeSpan span = now - eventData._endTime;
        // Only the largest unit that is not zero is shown: an event that ended 1 day and 5 hours
        // ago reads as 1 day. Each unit has its own text key for a count of 1.
        if (span.Days() > 0)
            return CountText(span.Days() == 1 ? "EVENT_ENDED_DAYAGO" : "EVENT_ENDED_DAYSAGO",
                             std::to_string(span.Days()));
        if (span.Hours() > 0)
            return CountText(span.Hours() == 1 ? "EVENT_ENDED_HOURAGO" : "EVENT_ENDED_HOURSAGO",
                             std::to_string(span.Hours()));
        if (span.Minutes() > 0)
            return CountText(span.Minutes() == 1 ? "EVENT_ENDED_MINUTEAGO" : "EVENT_ENDED_MINUTESAGO",
                             std::to_string(span.Minutes()));
        return CountText(span.Seconds() == 1 ? "EVENT_ENDED_SECOND_AGO" : "EVENT_ENDED_SECONDSAGO",
                         std::to_string(span.Seconds()));
    }
    std::string left = GameDefines::GlobalDefines::TimeSpanToFormattedString(eventData._endTime - now, false);
    std::string language = BraskEngine::LocalisationFacade::Instance().language();
    // Upper case makes the comparison below independent of how the language code is written. The
    // lambda takes an unsigned char because toupper is undefined for negative values other than
    // EOF.
    std::transform(language.begin(), language.end(), language.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    if (language == "AR") left.insert(left.begin(), ' ');
    return CountText("EVENT_ENDSIN", left);
}

void ControllerEvents::RefreshEventsScreen() {
    if (auto* screen = GameFlowScreens::Find<ProgressScreens::IEvents>(ProgressScreens::EVENTS)) screen->ForceRefresh();
}

void ControllerEvents::OnOverideUserChanged() {
    // _claimedHere is left alone: its entries carry the profile name, so they do not affect
    // another user's prizes and still count when their own user returns.
    _prizes.clear();
    _prizesState = ePrizesState::WAIT_LOGGED_IN;
    _prizesDownloadTimer = DOWNLOAD_TIME;
    // A list still on its way belongs to the user before.
    _prizesRequest.reset();
}
