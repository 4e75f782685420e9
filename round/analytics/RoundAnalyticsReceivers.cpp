/*
 * Links the round's analytics to the project's catalogue in both directions. Install hands
 * RoundAnalytics the functions that receive its events, and hands AnalyticsGameState the functions
 * it can call to read level, objective and upgrade details. Those readers look the data up at the
 * time of the call and keep no copy, and several return an empty optional when the record or index
 * does not exist.
 */
#include "round/analytics/RoundAnalyticsReceivers.h"

#include "online/analytics/game/ProjectAnalyticsFacade.h"
#include "online/services/AnalyticsGameState.h"
#include "round/controller/ControllerRound.h"
#include "round/data/GameData.h"
#include "round/data/Level.h"
#include "round/data/Upgrade.h"
#include "round/format/GlobalDefines.h"
#include "round/services/PlayerCollections.h"
#include "round/services/PlayerUpgrades.h"
#include "round/services/RoundAnalytics.h"

#include "engine/core/EnumNames.h"
#include "engine/core/Log.h"
#include "engine/text/InvariantText.h"

#include <optional>
#include <string>

namespace RoundAnalyticsReceivers {

namespace {

using GameDefines::GlobalDefines;

// Counts from 1 and adds up the levels of all upgrades: levels 2, 0 and 3 give 6.
int PlayerUpgradeLevel() {
    int level = 1;
    for (int index = 0; index < GameData::GetUpgradeCount(); ++index) level += PlayerUpgrades::GetUpgradeLevel(index);
    return level;
}

std::optional<bool> IsTutorialLevel(int level) {
    const std::shared_ptr<const Level> record = GameData::GetLevel(level);
    if (!record) return std::nullopt;
    return record->_pIsTutorial();
}

std::optional<AnalyticsGameState::Objective> LevelObjective(int level, int index) {
    const std::optional<std::vector<Level::LevelObjective>> objectives = GameData::GetLevelObjectives(level);
    // The negative test comes before the cast to an unsigned type, so the slot used below is a
    // valid index into the objectives.
    if (!objectives || index < 0 || static_cast<size_t>(index) >= objectives->size()) return std::nullopt;
    const auto slot = static_cast<size_t>(index);
    const Level::LevelObjective& objective = (*objectives)[slot];
    AnalyticsGameState::Objective details{std::string(engine::EnumName(objective._pOjectiveType())),
                                          GlobalDefines::ulongToInt(objective._pCount()), false, 0};
    // Completion and progress come from the running round, not the design data. If a list is
    // absent or shorter than the slot, the defaults of false and 0 stand.
    if (const std::vector<bool>* complete = ControllerRound::_pObjectivesComplete();
        complete && slot < complete->size()) {
        details.completed = (*complete)[slot];
    }
    if (const std::vector<uint64_t>* progress = ControllerRound::_pObjectivesProgress();
        progress && slot < progress->size()) {
        details.progress = GlobalDefines::ulongToInt((*progress)[slot]);
    }
    return details;
}

std::optional<AnalyticsGameState::UpgradeLevel> OwnedUpgradeLevel(int upgradeIndex) {
    const Upgrade* upgrade = GameData::GetUpgrade(upgradeIndex);
    if (upgrade == nullptr) return std::nullopt;
    const int owned = PlayerUpgrades::GetUpgradeLevel(upgradeIndex);
    const std::vector<Upgrade::UpgradeLevels>& levels = upgrade->_pUpgradeLevels();
    // The owned level is itself the index into the upgrade's levels, so level 0 reads the first
    // entry and a level equal to the list's size gives no result.
    if (owned < 0 || static_cast<size_t>(owned) >= levels.size()) return std::nullopt;
    const GameDefines::eUpgradeType type = upgrade->_pUpgradeType();
    const int typeValue = static_cast<int>(type);
    return AnalyticsGameState::UpgradeLevel{std::string(engine::EnumName(type)), typeValue >= 0 && typeValue <= 3,
                                            owned, levels[static_cast<size_t>(owned)]._pMultiplier()};
}

void OnEventRoundStart(const std::string& eventID) {
    const std::optional<int32_t> id = engine::text::ParseInt32(eventID);
    // A non-numeric id drops the event; the warning gives the text's length instead of the text
    // itself.
    if (!id) {
        engine::Log::Warning(std::string(ProjectAnalyticsFacade::LOG_TAG) +
                             "OnEventRoundStart: The event id is not a number (" + std::to_string(eventID.size()) +
                             " characters)");
        return;
    }
    ProjectAnalyticsFacade::OnEventRoundStart(*id);
}

void OnObjectiveComplete(int level, GameDefines::eLevelObjective objective) {
    ProjectAnalyticsFacade::OnObjectiveComplete(level, std::string(engine::EnumName(objective)));
}

// The comma expression runs Install during static initialization and yields true merely to give
// the constant a value.
[[maybe_unused]] const bool installed = (Install(), true);

}  // namespace

// Both lists are matched by position, so their order must follow the fields of the receiving
// structures. The lambdas adapt the round's getters, the last one also turning the score from a
// double into an int.
void Install() {
    RoundAnalytics::Install({&ProjectAnalyticsFacade::OnLevelStart, &OnEventRoundStart, &OnObjectiveComplete,
                             &ProjectAnalyticsFacade::OnLevelEnd});
    AnalyticsGameState::InstallSource(
        {&PlayerUpgradeLevel, &PlayerCollections::_pMapLevel, &IsTutorialLevel,
         [] { return ControllerRound::_pLevel(); }, [] { return ControllerRound::_pGameTimeElapsed(); },
         [] { return GlobalDefines::DoubleToInt(ControllerRound::_pScore()); }, &LevelObjective, &OwnedUpgradeLevel});
}

}  // namespace RoundAnalyticsReceivers
