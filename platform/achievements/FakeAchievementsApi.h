#pragma once

#include "platform/achievements/AchievementTypes.h"

namespace Kavenor {

// The achievements off the device: each request logs its operation; an unlock answers Ok with no
// achievement, the list Ok and empty, both on the task pool; the panel does nothing.
class FakeAchievementsApi final : public IAchievements {
public:
    Task<UnlockAchievementResult> UnlockAchievement(const std::string& achievementName) override;
    Task<AchievementsResult> GetAchievements() override;
    void ShowAchievementsPanel() override;
};

}  // namespace Kavenor
