/*
 * Defines what achievement requests hand back and the interface that answers them. Both result
 * types start out as ErrorUnknown with an empty optional, so a result nobody filled in reads as a
 * failure. Status and payload are separate fields and nothing here ties them together, so test the
 * optional before reading it, even after Ok.
 */
#pragma once

#include "platform/sdk/Task.h"

#include "engine/core/EnumNames.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Kavenor {

// The platform's answer to an achievement request; a number outside the table passes through unchanged.
enum class AchievementStatus {
    Ok = 0,
    ErrorUnknown = 1000,
    ErrorNetwork = 1003,
    ErrorPlatformNotInitialized = 1004,
    ErrorUserProfileNotSelected = 1005,
    ErrorInterruptedByProfileSwitch = 1006,
    ErrorInternal = 1009,
    ErrorTimedOut = 1011,
    ErrorUnavailable = 1012,
    ErrorUnknownAchievement = 2000,
    ErrorArchivedAchievement = 2001,
};
// The names are listed by hand, so a new enumerator has to be added here as well.
ENGINE_ENUM_NAMES(AchievementStatus, Ok, ErrorUnknown, ErrorNetwork, ErrorPlatformNotInitialized,
                  ErrorUserProfileNotSelected, ErrorInterruptedByProfileSwitch, ErrorInternal, ErrorTimedOut,
                  ErrorUnavailable, ErrorUnknownAchievement, ErrorArchivedAchievement)

struct Achievement {
    Achievement(std::string achievementName, bool locked) : name(std::move(achievementName)), isLocked(locked) {}
    // Compares name and lock state, so the same achievement before and after unlocking is not
    // equal.
    friend bool operator==(const Achievement&, const Achievement&) = default;

    std::string name;
    bool isLocked;
};

struct AchievementsResult {
    AchievementStatus status = AchievementStatus::ErrorUnknown;
    // No list and an empty list are different answers: the first carries no data, the second says
    // there are no achievements.
    std::optional<std::vector<Achievement>> achievements;
};

struct UnlockAchievementResult {
    AchievementStatus status = AchievementStatus::ErrorUnknown;
    std::optional<Achievement> achievement;
};

// The platform's achievements feature.
class IAchievements {
public:
    virtual ~IAchievements() = default;
    virtual Task<UnlockAchievementResult> UnlockAchievement(const std::string& achievementName) = 0;
    virtual Task<AchievementsResult> GetAchievements() = 0;
    // Opens the platform's own achievements panel.
    virtual void ShowAchievementsPanel() = 0;
};

}  // namespace Kavenor
