#pragma once

#include "progress/events/CurrentEventData.h"
#include "progress/webapi/WebApi.h"
#include "round/cards/GameDefines.h"

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

// The timed competitive events that the game's web service announces, and the player's prize standing in
// each. While the player is online (logged in, with a user name, leaderboards switched on) the event list
// and the prizes are polled: again 600 seconds after a success and 5 seconds after a failure, never during
// a round. Events are marked ended as their end passes and forgotten three days after it.
//
// A prize claimed here stays claimed whatever a later poll says; while the service still lists it as
// waiting, the claim is sent again, so that a lost claim is neither paid twice nor lost.
// The sources hold: ControllerEvents.cpp the lifecycle, accessors, claims, rankings and texts;
// ControllerEventsPolling.cpp the two polls and the reading of their replies.
//   if (const CurrentPrizeData* prize = ControllerEvents::FindPrize(id)) ...
class ControllerEvents : public engine::Component {
    ENGINE_TYPE(ControllerEvents, engine::Component)

public:
    static constexpr std::string_view DEBUG_LOG_PREFIX = "ControllerEvents - ";
    static constexpr float UPDATE_TIME = 1.0f;
    static constexpr float DOWNLOAD_TIME = 600.0f;
    static constexpr float DOWNLOAD_TIME_ERROR = 5.0f;
    static constexpr int REMOVE_AFTER_DAYS = 3;

    enum class eEventsState {
        INVALID = -1,
        WAIT_LOGGED_IN = 0,
        GET_EVENTS = 1,
        GETTING_EVENTS = 2,
        ERROR = 3,
        SUCCESS = 4
    };
    enum class ePrizesState {
        INVALID = -1,
        WAIT_LOGGED_IN = 0,
        GET_PRIZES = 1,
        GETTING_PRIZES = 2,
        ERROR = 3,
        SUCCESS = 4
    };

    // Events in the order their ids were first received.
    using EventTable = std::vector<std::shared_ptr<CurrentEventData>>;
    using PrizeTable = std::map<int32_t, std::shared_ptr<CurrentPrizeData>>;

    static ControllerEvents* _pInstance() { return _instance.Get(); }
    static const EventTable* _pEvents();
    static const PrizeTable* _pPrizes();
    static std::shared_ptr<CurrentEventData> _pSelectedEvent();
    static void _pSelectedEvent(std::shared_ptr<CurrentEventData> selected);
    static eEventsState _pEventsState();
    static ePrizesState _pPrizeState();

    static std::shared_ptr<CurrentEventData> FindEvent(int32_t eventID);

    void GetEvents();
    void GetPrizes(const std::string& profileName);
    // The per-second pass over the events; forced, it runs at once.
    void UpdateEvents(bool forceUpdate);
    void UpdatePrizes() {}
    void ClaimPrize(int32_t eventID, const std::string& profileName);

    static GameDefines::eEventRanking GetRanking(int32_t position, int32_t total);
    static std::string EventEndsString(const CurrentEventData& eventData);

    // Whether the web API may be used now: a profile logged in, the platform enabled, a user name entered
    // and leaderboards switched on in the design data.
    static bool IsOnline();

protected:
    void OnCreate() override;
    void OnRemove() override;
    void OnFrame() override;

private:
    void PollEvents(float deltaTime);
    void PollPrizes(float deltaTime);
    void OnEventsReply(const WebApi::Request& request);
    void OnPrizesReply(const WebApi::Request& request);
    void ReadEvents(const std::string& body);
    void ReadPrizes(const std::string& body);
    void SendClaim(int32_t eventID, const std::string& profileName);
    void OnOverideUserChanged();
    static void RefreshEventsScreen();

    inline static engine::Ref<ControllerEvents> _instance;

    eEventsState _eventsState = eEventsState::WAIT_LOGGED_IN;
    ePrizesState _prizesState = ePrizesState::WAIT_LOGGED_IN;
    EventTable _events;
    PrizeTable _prizes;
    std::shared_ptr<CurrentEventData> _selectedEvent;
    float _eventsUpdateTimer = UPDATE_TIME;
    float _eventsDownloadTimer = DOWNLOAD_TIME;
    float _prizesDownloadTimer = DOWNLOAD_TIME;

    std::shared_ptr<WebApi::Request> _eventsRequest;
    std::shared_ptr<WebApi::Request> _prizesRequest;
    std::vector<std::shared_ptr<WebApi::Request>> _claimRequests;
    // Prizes claimed on this device, with the profile name each was claimed for: they stay claimed, and the
    // claim goes out again while the service lists them as waiting.
    std::map<int32_t, std::string> _claimedHere;
    // The profile name the prize list on its way (or last read) was asked for.
    std::string _prizesProfile;
};
