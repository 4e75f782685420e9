/*
 * Turns moments of play into named analytics events. An operation gathers its values from its
 * arguments and AnalyticsGameState into an AnalyticsDictionary, and SendCustomEvent adds the
 * platform profile id and passes the result to the facade. Where the needed data is absent, as
 * with a level that has no tutorial answer or a null EventInfo, the operation returns and no event
 * goes out. State is read at the moment of the call, so a round has to be reported while its
 * values still stand. OnObjectiveComplete also feeds the tutorial funnel after its own event.
 */
#include "online/analytics/game/ProjectAnalyticsFacade.h"

#include "online/analytics/AnalyticsFacade.h"
#include "online/analytics/adapters/AnalyticsSystem_GameAnalytics.h"
#include "online/services/AnalyticsGameState.h"

#include "engine/core/Ref.h"
#include "framework/screens/SceneObjectReference.h"
#include "framework/services/PlatformProfile.h"
#include "framework/startup/RunStatics.h"

#include <algorithm>
#include <limits>
#include <utility>

using BraskEngine::Analytics::AnalyticsDictionary;
using BraskEngine::Analytics::AnalyticsValue;

namespace ProjectAnalyticsFacade {

namespace {

// Holds the reference in a function-local static, so it is built on the first call and does not
// depend on the order in which globals are initialised.
engine::Ref<BraskEngine::Analytics::AnalyticsSystem_GameAnalytics>& GameAnalytics() {
    static engine::Ref<BraskEngine::Analytics::AnalyticsSystem_GameAnalytics> cached;
    return cached;
}

// The comma expression lets a global's initialiser do the registration while the program starts.
// The reset drops the reference, so a component found in one run is not carried into the next.
[[maybe_unused]] const bool resetRegistered =
    (BraskEngine::RunStatics::Register([] { GameAnalytics().Reset(); }), true);

// Wallet counts as int: values from 2147483647 up give 2147483647.
int32_t CountToInt(uint64_t value) {
    // The comparison is made in 64 bits before narrowing: 3000000000 gives 2147483647, where a
    // bare cast would give a negative number.
    return static_cast<int32_t>(std::min<uint64_t>(value, std::numeric_limits<int32_t>::max()));
}

// std::string is built from a string_view only explicitly, so the constants and literals pass
// through here to become text values that own their characters.
AnalyticsValue Text(std::string_view text) { return std::string(text); }

void AddEventInfo(AnalyticsDictionary& data, const EventInfo& event) {
    data.Set("GameEventID", event.id);
    data.Set("GameEventTitle", event.title);
}

// Shared by the card, info and results buttons: a null event sends nothing at all, not an event
// without its id and title.
void SendEventInfo(const std::string& eventID, const EventInfo* currentEventData) {
    if (currentEventData == nullptr) return;
    AnalyticsDictionary data;
    AddEventInfo(data, *currentEventData);
    SendCustomEvent(eventID, std::move(data));
}

}  // namespace

// The scene is searched only while the reference is empty. A search that finds nothing leaves it
// empty, so the next call tries again; callers must expect null until the object exists.
BraskEngine::Analytics::AnalyticsSystem_GameAnalytics* _pGameAnalytics() {
    engine::Ref<BraskEngine::Analytics::AnalyticsSystem_GameAnalytics>& cached = GameAnalytics();
    if (!cached) {
        cached =
            BraskEngine::SceneObjectReference::FindComponent<BraskEngine::Analytics::AnalyticsSystem_GameAnalytics>(
                "GameAnalyticsSystem");
    }
    return cached.Get();
}

// The dictionary is taken by value, so the profile id is added to this call's own copy. An id the
// caller has already set is kept, because the key is tested first.
void SendCustomEvent(const std::string& eventID, AnalyticsDictionary eventData) {
    if (BraskEngine::PlatformProfile::_pIsLoggedIn() && !eventData.ContainsKey(KAVENOR_PROFILE_ID)) {
        eventData.Set(std::string(KAVENOR_PROFILE_ID), BraskEngine::PlatformProfile::_pLoggedInProfileId());
    }
    // The facade is a manager of the main scene; without it there is nothing to send to.
    if (BraskEngine::Analytics::AnalyticsFacade* facade = BraskEngine::Analytics::AnalyticsFacade::_pInstance()) {
        facade->CustomEvent(eventID, eventData, nullptr);
    }
}

// The optional has three outcomes: no value means no event, while true and false both send one and
// differ only in "isTutorial". Testing `*isTutorial` in the guard would drop the ordinary levels.
void OnLevelStart(int level) {
    const std::optional<bool> isTutorial = AnalyticsGameState::IsTutorialLevel(level);
    if (!isTutorial) return;
    SendCustomEvent(
        "level_start",
        {{"playerLevel", AnalyticsGameState::_pPlayerUpgradeLevel()}, {"levelID", level}, {"isTutorial", *isTutorial}});
}

// Follows the same rule as OnLevelStart for a level without a tutorial answer. Elapsed time and
// score come from the current round, not from `level`, so the call belongs before the next round
// replaces them.
void OnLevelEnd(int level, bool passedLevel) {
    const std::optional<bool> isTutorial = AnalyticsGameState::IsTutorialLevel(level);
    if (!isTutorial) return;
    // The first three objectives are worked out as the design has it; no event carries them.
    for (int index = 0; index < 3; ++index) FillObjective(level, index);
    SendCustomEvent("level_end", {{"playerLevel", AnalyticsGameState::_pPlayerUpgradeLevel()},
                                  {"levelID", level},
                                  {"isTutorial", *isTutorial},
                                  {"levelTime", AnalyticsGameState::_pRoundTimeElapsed()},
                                  {"levelScore", AnalyticsGameState::_pRoundScore()},
                                  {"levelStatus", Text(passedLevel ? STRING_PASSED : STRING_FAILED)}});
}

// Name, target and progress are copied into the result, while `status` is a view of a constant
// that lives as long as the program. The result can therefore outlive the objective it was made
// from.
std::optional<ObjectiveDetails> FillObjective(int level, int index) {
    const std::optional<AnalyticsGameState::Objective> objective = AnalyticsGameState::GetLevelObjective(level, index);
    if (!objective) return std::nullopt;
    return ObjectiveDetails{objective->name, objective->target, objective->completed ? STRING_SUCCESS : STRING_FAIL,
                            objective->progress};
}

void OnCurrencyEarned(const std::string& type, uint64_t amount) {
    SendCustomEvent("earn_virtual_currency", {{"topLevel", AnalyticsGameState::_pMapLevel()},
                                              {"playerLevel", AnalyticsGameState::_pPlayerUpgradeLevel()},
                                              {"virtualCurrencyName", type},
                                              {"virtualCurrencyAmount", CountToInt(amount)}});
}

void OnCurrencySpent(const std::string& type, uint64_t amount, const std::string& area, const std::string& item) {
    SendCustomEvent("spend_virtual_currency", {{"topLevel", AnalyticsGameState::_pMapLevel()},
                                               {"playerLevel", AnalyticsGameState::_pPlayerUpgradeLevel()},
                                               {"virtualCurrencyName", type},
                                               {"virtualCurrencyAmount", CountToInt(amount)},
                                               {"spendSource", area},
                                               {"itemName", item}});
}

// The two vectors run in parallel, entry i of one naming the currency of entry i of the other. The
// event has room for two pairs, so entries from index 2 on are left out. An index with no owned
// upgrade sends nothing.
void OnUpgrade(int upgradeIndex, const std::vector<std::string>& currencyType,
               const std::vector<uint64_t>& currencyCost) {
    const std::optional<AnalyticsGameState::UpgradeLevel> upgrade =
        AnalyticsGameState::GetOwnedUpgradeLevel(upgradeIndex);
    if (!upgrade) return;
    // The return type is spelled out because the two branches return different types. A missing
    // currency becomes an empty value rather than an empty name.
    const auto currency = [&currencyType](size_t i) -> AnalyticsValue {
        if (i < currencyType.size()) return currencyType[i];
        return std::monostate{};
    };
    // A missing cost counts as 0. With one currency and the cost 500, the event carries 500 and 0,
    // the second currency being empty.
    const auto cost = [&currencyCost](size_t i) { return i < currencyCost.size() ? CountToInt(currencyCost[i]) : 0; };
    // "upgradeLevel" is one above the owned level: an owned level of 2 is sent as 3.
    SendCustomEvent("upgrades", {{"playerLevel", AnalyticsGameState::_pPlayerUpgradeLevel()},
                                 {"upgradeName", upgrade->upgradeName},
                                 {"upgradeType", Text(upgrade->isCardScore ? "card_score" : "hand_score")},
                                 {"upgradePower", static_cast<double>(upgrade->multiplier)},
                                 {"upgradeLevel", upgrade->ownedLevel + 1},
                                 {"upgradeCurrency1", currency(0)},
                                 {"upgradeCost1", cost(0)},
                                 {"upgradeCurrency2", currency(1)},
                                 {"upgradeCost2", cost(1)}});
}

void OnSettingsChanged(float musicVolume, float sfxVolume, bool vibrationEnabled) {
    SendCustomEvent("settings",
                    {{"musicVolume", musicVolume}, {"sfxVolume", sfxVolume}, {"vibrationEnabled", vibrationEnabled}});
}

void OnEnterHint() { SendCustomEvent("hint", {{"menu_type", Text("enter_to_hint")}}); }

void OnEnterHome() { SendCustomEvent("home", {{"menu_type", Text("enter_to_home")}}); }

// The step is looked up by level alone, whichever objective was completed. A second objective on
// the same level reaches the funnel again and is refused there, since the step has already been
// recorded.
void OnObjectiveComplete(int level, const std::string& objective) {
    SendCustomEvent("objectiveComplete", {{"levelID", level}, {"objectiveName", objective}});
    if (const auto step = OBJECTIVE_COMPLETE_FTUE_FUNNEL_EVENTS.find(level);
        step != OBJECTIVE_COMPLETE_FTUE_FUNNEL_EVENTS.end()) {
        OnFtueFunnelEvent(step->second);
    }
}

void OnEventRoundStart(int eventID) { SendCustomEvent("EventRoundStart", {{"Event", eventID}}); }

void OnEventsPressed() { SendCustomEvent("Events", {}); }

void OnEventCardPressed(const EventInfo* currentEventData) { SendEventInfo("Events_Play_Card", currentEventData); }

// Has its own null test because it reads the event itself to add the cost, instead of going
// through SendEventInfo.
void OnEventStartPressed(const EventInfo* currentEventData, uint64_t coinsCost) {
    if (currentEventData == nullptr) return;
    AnalyticsDictionary data;
    AddEventInfo(data, *currentEventData);
    // The low 32 bits, read as a signed int.
    data.Set("Cost", static_cast<int32_t>(static_cast<uint32_t>(coinsCost)));
    SendCustomEvent("Events_Play_Cost", std::move(data));
}

void OnEventInfoPressed(const EventInfo* currentEventData) { SendEventInfo("Events_Info", currentEventData); }

void OnEventResultsPressed(const EventInfo* currentEventData) { SendEventInfo("Events_Results", currentEventData); }

}  // namespace ProjectAnalyticsFacade
