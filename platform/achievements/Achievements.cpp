/*
 * Forwards each call to the achievements feature of the SDK object that SdkHolder returns at that
 * moment, keeping no reference to it between calls.
 */
#include "platform/achievements/Achievements.h"

#include "platform/sdk/SdkHolder.h"

namespace Kavenor::Achievements {

Task<UnlockAchievementResult> UnlockAchievement(const std::string& achievementName) {
    return SdkHolder::kvsdk().GetAchievementsApi().UnlockAchievement(achievementName);
}

Task<AchievementsResult> GetAchievements() { return SdkHolder::kvsdk().GetAchievementsApi().GetAchievements(); }

void ShowAchievementsPanel() { SdkHolder::kvsdk().GetAchievementsApi().ShowAchievementsPanel(); }

}  // namespace Kavenor::Achievements
