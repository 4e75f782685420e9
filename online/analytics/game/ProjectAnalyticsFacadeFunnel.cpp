// The tutorial funnel of ProjectAnalyticsFacade: its steps, tables and ordering rule; and the name tables.
#include "online/analytics/game/ProjectAnalyticsFacade.h"

#include "online/services/AnalyticsGameState.h"

#include "engine/core/Log.h"
#include "engine/runtime/DeviceStore.h"
#include "framework/startup/RunStatics.h"
#include "utilities/prefs/PlayerPrefsValue.h"

#include <array>
#include <string>

namespace ProjectAnalyticsFacade {

namespace {

using enum eFtueFunnelEventID;

// Indexed by the enum's numeric value, so the order here must match eFtueFunnelEventID exactly:
// value 9 gives "FTUE_Level_4_Flush". A step added to the enum needs its name at the same position
// and a larger array size. The size also bounds which stored values count as steps.
constexpr std::array<std::string_view, 40> FUNNEL_EVENT_NAMES = {
    "NULL",
    "FTUE_Start",
    "FTUE_Level_1_Pair_1",
    "FTUE_Level_1_Pair_2",
    "FTUE_Level_1_2_Pair",
    "FTUE_Level_1_3_oak",
    "FTUE_Level_2_Start",
    "FTUE_Level_3_Start",
    "FTUE_Level_4_Start",
    "FTUE_Level_4_Flush",
    "FTUE_Level_5_Start",
    "FTUE_Level_5_Straight",
    "FTUE_Level_6_Start",
    "FTUE_Level_6_Full_House",
    "FTUE_Level_7_Start",
    "FTUE_Level_7_Frenzy_Boost",
    "FTUE_Level_8_Boost_Menu_Frenzy",
    "FTUE_Level_8_Start_Boost_Menu",
    "FTUE_Level_9_Upgrades",
    "FTUE_Level_9_Diamonds_Upgrade",
    "FTUE_Level_9_Home",
    "FTUE_Level_9_Level_Select",
    "FTUE_Level_9_Start",
    "FTUE_Level_9_Start_Boost_Menu",
    "FTUE_Level_9_Rocket_Boost_Activate",
    "FTUE_Level_9_Rocket_Boost_Fire",
    "FTUE_Level_9_Royal_Flush",
    "FTUE_Level_10_Level_Select",
    "FTUE_Level_10_Start",
    "FTUE_Level_10_Start_Boost_Menu",
    "FTUE_Level_11_Upgrades",
    "FTUE_Level_11_Pair_Upgrade",
    "FTUE_Level_11_Home",
    "FTUE_Level_11_Level_Select",
    "FTUE_Level_11_Start",
    "FTUE_Level_11_Side_Bet",
    "FTUE_Level_11_Start_Boost_Menu",
    "FTUE_Level_12_Events",
    "FTUE_Level_12_Event_Text",
    "FTUE_Level_12_Event_Enter_Name",
};

// Binds the funnel's device key to integer reads and writes in DeviceStore. The default is
// NULL_EVENT, 0, so on a device with nothing stored the next expected step is 1, FTUE_Start. The
// run reset calls this again to replace the value with a fresh one.
BraskEngine::PlayerPrefsValue<int32_t> MakeLastFtueFunnelEvent() {
    return BraskEngine::PlayerPrefsValue<int32_t>(
        std::string(LAST_FTUE_FUNNEL_EVENT_KEY),
        [](std::string_view key, int32_t defaultValue) { return engine::DeviceStore::GetInt(key, defaultValue); },
        [](std::string_view key, int32_t value) { engine::DeviceStore::SetInt(key, value); },
        static_cast<int32_t>(NULL_EVENT), false);
}

// Built on first use, so the value is not created among the file's globals at program start.
BraskEngine::PlayerPrefsValue<int32_t>& LastFtueFunnelEvent() {
    static BraskEngine::PlayerPrefsValue<int32_t> value = MakeLastFtueFunnelEvent();
    return value;
}

// The cached device value belongs to one run of the game.
[[maybe_unused]] const bool resetRegistered =
    (BraskEngine::RunStatics::Register([] { LastFtueFunnelEvent() = MakeLastFtueFunnelEvent(); }), true);

// Sends without consulting or moving the stored step; the ordering rule is applied by the callers.
void OnFtueFunnelEvent_Internal(eFtueFunnelEventID eventID) {
    SendCustomEvent(std::string(FtueFunnelEventName(eventID)), {});
}

// A level without an entry is the normal case and sends nothing. A found step still has to pass
// the ordering check.
template <class Map>
void SendStepOf(const Map& table, int level) {
    if (const auto step = table.find(level); step != table.end()) OnFtueFunnelEvent(step->second);
}

}  // namespace

// Steps a player may pass without taking. When a later step arrives, these are sent on the way so
// that the funnel shows no gap. Like the tables below, the set is filled during program start and
// must not be read by another file's global initialisers.
const std::set<eFtueFunnelEventID> SKIPPABLE_FTUE_FUNNEL_EVENTS = {FTUE_Level_9_Home, FTUE_Level_11_Home};
const std::map<int, eFtueFunnelEventID> LEVEL_SELECT_FTUE_FUNNEL_EVENTS = {
    {9, FTUE_Level_9_Level_Select}, {10, FTUE_Level_10_Level_Select}, {11, FTUE_Level_11_Level_Select}};
// Entry 0 is level 1 and the last entry is level 11. Levels 1 and 8 hold NULL_EVENT to keep the
// positions aligned; its value 0 is below any next step, so the check refuses it.
const std::vector<eFtueFunnelEventID> LEVEL_START_INFO_FTUE_FUNNEL_EVENTS = {
    NULL_EVENT,         FTUE_Level_2_Start,  FTUE_Level_3_Start, FTUE_Level_4_Start,
    FTUE_Level_5_Start, FTUE_Level_6_Start,  FTUE_Level_7_Start, NULL_EVENT,
    FTUE_Level_9_Start, FTUE_Level_10_Start, FTUE_Level_11_Start};
// Level 8 has its start step here and not in the table above, so its funnel start comes from the
// boost screen.
const std::map<int, eFtueFunnelEventID> LEVEL_START_BOOST_FTUE_FUNNEL_EVENTS = {{8, FTUE_Level_8_Start_Boost_Menu},
                                                                                {9, FTUE_Level_9_Start_Boost_Menu},
                                                                                {10, FTUE_Level_10_Start_Boost_Menu},
                                                                                {11, FTUE_Level_11_Start_Boost_Menu}};
const std::map<int, eFtueFunnelEventID> OBJECTIVE_COMPLETE_FTUE_FUNNEL_EVENTS = {{9, FTUE_Level_9_Royal_Flush}};

// std::less<> lets this table and the ones below be searched with a string_view, without building
// a std::string first.
const std::map<std::string, std::string, std::less<>> LEVEL_OBJECTIVE_NAMES = {
    {"SURVIVE_TIME", "SurvTime"},
    {"SCORE", "Score"},
    {"COLLECT_CARDS", "ColCards"},
    {"COLLECT_HANDS", "ColHands"},
    {"COLLECT_D", "ColDiamond"},
    {"COLLECT_H", "ColHeart"},
    {"COLLECT_S", "ColSpade"},
    {"COLLECT_C", "ColClub"},
    {"COLLECT_PAIR", "ColPair"},
    {"COLLECT_2PAIR", "Col2Pair"},
    {"COLLECT_3OFKIND", "Col3Kind"},
    {"COLLECT_STRAIGHT", "ColStraight"},
    {"COLLECT_FLUSH", "ColFlush"},
    {"COLLECT_FULLHOUSE", "ColFullHouse"},
    {"COLLECT_4OFKIND", "Col4Kind"},
    {"COLLECT_STRAIGHTFLUSH", "ColStrFlush"},
    {"COLLECT_ROYALFLUSH", "ColRoyFlush"},
    {"COLLECT_D_FLUSH", "ColDiaFlush"},
    {"COLLECT_H_FLUSH", "ColHeaFlush"},
    {"COLLECT_S_FLUSH", "ColSpaFlush"},
    {"COLLECT_C_FLUSH", "ColCluFlush"},
    {"COLLECT_D_STRAIGHTFLUSH", "ColDiaStrFlush"},
    {"COLLECT_H_STRAIGHTFLUSH", "ColHeaStrFlush"},
    {"COLLECT_S_STRAIGHTFLUSH", "ColSpaStrFlush"},
    {"COLLECT_C_STRAIGHTFLUSH", "ColCluStrFlush"},
    {"COLLECT_D_ROYALFLUSH", "ColDiaRoyFlush"},
    {"COLLECT_H_ROYALFLUSH", "ColHeaRoyFlush"},
    {"COLLECT_S_ROYALFLUSH", "ColSpaRoyFlush"},
    {"COLLECT_C_ROYALFLUSH", "ColCluRoyFlush"},
    {"COLLECT_A_LOW_STRAIGHT", "ColAloStr"},
    {"COLLECT_A_LOW_STRAIGHTFLUSH", "ColAloStrFlush"},
    {"COLLECT_PAIR_AA", "ColPairAA"},
};
const std::map<std::string, std::string, std::less<>> POWER_UP_NAMES = {
    {"FREEZE", "FREEZE"}, {"FRENZY", "FRENZY"}, {"NUKE", "NUKE"}, {"ROCKET", "ROCKET"}};
const std::map<std::string, std::string, std::less<>> UPGRADE_TYPE_NAMES = {
    {"DIAMONDS", "Diamonds"},
    {"HEARTS", "Hearts"},
    {"SPADES", "Spades"},
    {"CLUBS", "Clubs"},
    {"PAIR", "Pair"},
    {"TWO_PAIR", "TwoPair"},
    {"THREE_OF_A_KIND", "ThreeOfKind"},
    {"STRAIGHT", "Straight"},
    {"FLUSH", "Flush"},
    {"FULL_HOUSE", "FullHouse"},
    {"FOUR_OF_A_KIND", "FourOfKind"},
    {"STRAIGHT_FLUSH", "StraightFlush"},
    {"ROYAL_FLUSH", "RoyalFlush"},
};
// The made hands are spelled as in UPGRADE_TYPE_NAMES; a change to one spelling belongs in both
// tables.
const std::map<std::string, std::string, std::less<>> HAND_TYPE_NAMES = {
    {"NO_HAND", "NoHand"},
    {"PAIR", "Pair"},
    {"TWO_PAIR", "TwoPair"},
    {"THREE_OF_A_KIND", "ThreeOfKind"},
    {"STRAIGHT", "Straight"},
    {"FLUSH", "Flush"},
    {"FULL_HOUSE", "FullHouse"},
    {"FOUR_OF_A_KIND", "FourOfKind"},
    {"STRAIGHT_FLUSH", "StraightFlush"},
    {"ROYAL_FLUSH", "RoyalFlush"},
};

// A negative value turns into a very large index and fails the same bound as one that is too high,
// so both give an empty name.
std::string_view FtueFunnelEventName(eFtueFunnelEventID eventID) {
    const auto index = static_cast<size_t>(eventID);
    return index < FUNNEL_EVENT_NAMES.size() ? FUNNEL_EVENT_NAMES[index] : std::string_view();
}

// Checks the device value before it becomes an enum: 0 to 39 are accepted. The bad value is not
// overwritten here, so the warning repeats on each call until a step is recorded.
eFtueFunnelEventID _pLastFtueFunnelEvent() {
    const int32_t stored = LastFtueFunnelEvent()._pValue();
    if (stored < 0 || static_cast<size_t>(stored) >= FUNNEL_EVENT_NAMES.size()) {
        // A device value that names no step: the funnel starts again from its beginning.
        engine::Log::Warning(std::string(LOG_TAG) + "The stored funnel step " + std::to_string(stored) +
                             " is not one: the funnel starts from NULL");
        return NULL_EVENT;
    }
    return static_cast<eFtueFunnelEventID>(stored);
}

// Changes state as well as answering: a true result means the step is already recorded, so the
// caller must send it. With 19 stored, step 21 sends the skippable 20 first, records 21 and
// returns true. With 1 stored, step 4 logs 2 and 3 as errors and is still accepted.
bool CheckFtueFunnelEvent(eFtueFunnelEventID eventID) {
    const int next = static_cast<int>(_pLastFtueFunnelEvent()) + 1;
    const int id = static_cast<int>(eventID);
    // Refuses repeats and steps older than the last one. With 4 stored, next is 5, so both 3 and 4
    // stop here.
    if (id < next) return false;
    for (int skipped = next; skipped < id; ++skipped) {
        const auto step = static_cast<eFtueFunnelEventID>(skipped);
        if (SKIPPABLE_FTUE_FUNNEL_EVENTS.contains(step)) {
            // Sent directly, because the single store after the loop covers the passed steps too.
            OnFtueFunnelEvent_Internal(step);
        } else {
            engine::Log::Error(std::string(LOG_TAG) +
                               "CheckFtueFunnelEvent: Can not skip event: " + std::string(FtueFunnelEventName(step)));
        }
    }
    // Recorded before the caller sends the step, so the same step is refused from here on even if
    // its sending comes to nothing.
    LastFtueFunnelEvent()._pValue(id);
    return true;
}

// The way in for ordinary steps: calling the internal send instead would bypass the order and the
// record.
void OnFtueFunnelEvent(eFtueFunnelEventID eventID) {
    if (CheckFtueFunnelEvent(eventID)) OnFtueFunnelEvent_Internal(eventID);
}

void OnLevelSelect(int level) { SendStepOf(LEVEL_SELECT_FTUE_FUNNEL_EVENTS, level); }

// Takes the level from the current round and turns it into a zero-based position. Level 0 gives -1
// and level 12 gives 11, both outside the eleven entries, so neither sends a step.
void OnLevelInfoStartGamePressed() {
    const int index = AnalyticsGameState::_pRoundLevel() - 1;
    if (index < 0 || static_cast<size_t>(index) >= LEVEL_START_INFO_FTUE_FUNNEL_EVENTS.size()) return;
    OnFtueFunnelEvent(LEVEL_START_INFO_FTUE_FUNNEL_EVENTS[static_cast<size_t>(index)]);
}

// Shares the round level with the info screen, so on level 9 the info step 22 has to come before
// the boost step 23; in the reverse order 22 would be refused.
void OnBoostScreenStartGamePressed() {
    SendStepOf(LEVEL_START_BOOST_FTUE_FUNNEL_EVENTS, AnalyticsGameState::_pRoundLevel());
}

void OnLoginNameInputBoxSelected() { OnFtueFunnelEvent(FTUE_Level_12_Event_Text); }

// This is step 39, the last one. Once it is recorded the next expected number is 40, and the
// funnel accepts no further step.
void OnLoginNameSubmitted() { OnFtueFunnelEvent(FTUE_Level_12_Event_Enter_Name); }

}  // namespace ProjectAnalyticsFacade
