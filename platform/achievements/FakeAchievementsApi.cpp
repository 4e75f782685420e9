/*
 * Answers achievement requests by logging the call's name and reporting success, without keeping
 * any achievement state.
 */
#include "platform/achievements/FakeAchievementsApi.h"

#include "platform/sdk/KvLog.h"

namespace Kavenor {

Task<UnlockAchievementResult> FakeAchievementsApi::UnlockAchievement(const std::string&) {
    KvLog::Log("UnlockAchievement");
    return Task<UnlockAchievementResult>::Run([] {
        // The requested name is ignored and Ok comes without an achievement, so callers must
        // accept an empty optional on success.
        return UnlockAchievementResult{AchievementStatus::Ok, std::nullopt};
    });
}

Task<AchievementsResult> FakeAchievementsApi::GetAchievements() {
    KvLog::Log("GetAchievements");
    return Task<AchievementsResult>::Run([] {
        // The list is present but empty.
        return AchievementsResult{AchievementStatus::Ok, std::vector<Achievement>{}};
    });
}

void FakeAchievementsApi::ShowAchievementsPanel() { KvLog::Log("ShowAchievementsPanel"); }

}  // namespace Kavenor
