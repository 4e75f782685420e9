#pragma once

#include "platform/achievements/AchievementTypes.h"

// The SDK's static achievements API: each call goes to the implementation's achievements feature.
//   Achievements::UnlockAchievement("first-flush").ContinueWith(onUnlocked);
namespace Kavenor::Achievements {

Task<UnlockAchievementResult> UnlockAchievement(const std::string& achievementName);
Task<AchievementsResult> GetAchievements();
void ShowAchievementsPanel();

}  // namespace Kavenor::Achievements
