#pragma once

#include "online/analytics/AnalyticsDictionary.h"

#include "engine/core/EnumNames.h"

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace BraskEngine::Analytics {
class AnalyticsSystem_GameAnalytics;
}

// The game's analytics catalogue: one operation per game event, each gathering its parameters from the
// round, the player's progress and the design data (AnalyticsGameState) and handing name and parameters
// to the analytics facade, with "kavenorProfileID" while a platform profile is logged in. It also keeps
// the tutorial funnel: numbered steps, each sent at most once per device and in ascending order, the last
// one sent kept in the device key "PAF_LFFE".
//   ProjectAnalyticsFacade::OnLevelStart(level);
//   ProjectAnalyticsFacade::OnFtueFunnelEvent(ProjectAnalyticsFacade::eFtueFunnelEventID::FTUE_Start);
namespace ProjectAnalyticsFacade {

inline constexpr std::string_view LOG_TAG = "[ProjectAnalyticsFacade] ";
inline constexpr std::string_view STRING_PASSED = "PASSED";
inline constexpr std::string_view STRING_FAILED = "FAILED";
inline constexpr std::string_view STRING_SUCCESS = "SUCCESS";
inline constexpr std::string_view STRING_FAIL = "FAILED";
inline constexpr std::string_view STRING_NULL = "NULL";
inline constexpr std::string_view KAVENOR_PROFILE_ID = "kavenorProfileID";
inline constexpr std::string_view LAST_FTUE_FUNNEL_EVENT_KEY = "PAF_LFFE";

// The tutorial funnel's steps; a step's event name is its member name.
enum class eFtueFunnelEventID {
    NULL_EVENT = 0,
    FTUE_Start = 1,
    FTUE_Level_1_Pair_1 = 2,
    FTUE_Level_1_Pair_2 = 3,
    FTUE_Level_1_2_Pair = 4,
    FTUE_Level_1_3_oak = 5,
    FTUE_Level_2_Start = 6,
    FTUE_Level_3_Start = 7,
    FTUE_Level_4_Start = 8,
    FTUE_Level_4_Flush = 9,
    FTUE_Level_5_Start = 10,
    FTUE_Level_5_Straight = 11,
    FTUE_Level_6_Start = 12,
    FTUE_Level_6_Full_House = 13,
    FTUE_Level_7_Start = 14,
    FTUE_Level_7_Frenzy_Boost = 15,
    FTUE_Level_8_Boost_Menu_Frenzy = 16,
    FTUE_Level_8_Start_Boost_Menu = 17,
    FTUE_Level_9_Upgrades = 18,
    FTUE_Level_9_Diamonds_Upgrade = 19,
    FTUE_Level_9_Home = 20,
    FTUE_Level_9_Level_Select = 21,
    FTUE_Level_9_Start = 22,
    FTUE_Level_9_Start_Boost_Menu = 23,
    FTUE_Level_9_Rocket_Boost_Activate = 24,
    FTUE_Level_9_Rocket_Boost_Fire = 25,
    FTUE_Level_9_Royal_Flush = 26,
    FTUE_Level_10_Level_Select = 27,
    FTUE_Level_10_Start = 28,
    FTUE_Level_10_Start_Boost_Menu = 29,
    FTUE_Level_11_Upgrades = 30,
    FTUE_Level_11_Pair_Upgrade = 31,
    FTUE_Level_11_Home = 32,
    FTUE_Level_11_Level_Select = 33,
    FTUE_Level_11_Start = 34,
    FTUE_Level_11_Side_Bet = 35,
    FTUE_Level_11_Start_Boost_Menu = 36,
    FTUE_Level_12_Events = 37,
    FTUE_Level_12_Event_Text = 38,
    FTUE_Level_12_Event_Enter_Name = 39,
};
// The event names, "NULL" for the empty step.
std::string_view FtueFunnelEventName(eFtueFunnelEventID eventID);

// The tables of the funnel.
extern const std::set<eFtueFunnelEventID> SKIPPABLE_FTUE_FUNNEL_EVENTS;
extern const std::map<int, eFtueFunnelEventID> LEVEL_SELECT_FTUE_FUNNEL_EVENTS;
extern const std::vector<eFtueFunnelEventID> LEVEL_START_INFO_FTUE_FUNNEL_EVENTS;  // by level - 1
extern const std::map<int, eFtueFunnelEventID> LEVEL_START_BOOST_FTUE_FUNNEL_EVENTS;
extern const std::map<int, eFtueFunnelEventID> OBJECTIVE_COMPLETE_FTUE_FUNNEL_EVENTS;

// Short names, by the member name of the objective, boost, upgrade type and hand type; no event reads them.
extern const std::map<std::string, std::string, std::less<>> LEVEL_OBJECTIVE_NAMES;
extern const std::map<std::string, std::string, std::less<>> POWER_UP_NAMES;
extern const std::map<std::string, std::string, std::less<>> UPGRADE_TYPE_NAMES;
extern const std::map<std::string, std::string, std::less<>> HAND_TYPE_NAMES;

// A timed event as the events screens hold it: its id and title.
struct EventInfo {
    int id = 0;
    std::string title;
};

// One design objective of a level, as the level end works it out.
struct ObjectiveDetails {
    std::string name;
    int target = 0;
    std::string_view status;  // STRING_SUCCESS or STRING_FAIL
    int progress = 0;
};

// The last funnel step sent on this device.
eFtueFunnelEventID _pLastFtueFunnelEvent();
// The adapter on the scene object "GameAnalyticsSystem", once found.
BraskEngine::Analytics::AnalyticsSystem_GameAnalytics* _pGameAnalytics();

void OnLevelStart(int level);
void OnLevelEnd(int level, bool passedLevel);
void OnCurrencyEarned(const std::string& type, uint64_t amount);
void OnCurrencySpent(const std::string& type, uint64_t amount, const std::string& area, const std::string& item);
void OnUpgrade(int upgradeIndex, const std::vector<std::string>& currencyType,
               const std::vector<uint64_t>& currencyCost);
void OnSettingsChanged(float musicVolume, float sfxVolume, bool vibrationEnabled);
void OnEnterHint();
void OnEnterHome();
// `objective` is the objective's member name ("COLLECT_PAIR").
void OnObjectiveComplete(int level, const std::string& objective);
void OnEventRoundStart(int eventID);
void OnEventsPressed();
void OnEventCardPressed(const EventInfo* currentEventData);
void OnEventStartPressed(const EventInfo* currentEventData, uint64_t coinsCost);
void OnEventInfoPressed(const EventInfo* currentEventData);
void OnEventResultsPressed(const EventInfo* currentEventData);

// The funnel's entries.
void OnFtueFunnelEvent(eFtueFunnelEventID eventID);
void OnLevelSelect(int level);
void OnLevelInfoStartGamePressed();
void OnBoostScreenStartGamePressed();
void OnLoginNameInputBoxSelected();
void OnLoginNameSubmitted();
// Objective `index` of the level's design data with the round's progress; none outside its objectives.
std::optional<ObjectiveDetails> FillObjective(int level, int index);

// Hands the event to the analytics facade, with "kavenorProfileID" while logged in.
void SendCustomEvent(const std::string& eventID, BraskEngine::Analytics::AnalyticsDictionary eventData);
// Whether the step is to be sent: sends the skippable steps before it, logs the others it skips.
bool CheckFtueFunnelEvent(eFtueFunnelEventID eventID);

}  // namespace ProjectAnalyticsFacade
