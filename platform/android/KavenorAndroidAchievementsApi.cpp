/*
 * Passes achievement requests to the Java SDK and turns its answers into the game's own result
 * types. A request names a Java method and a callback proxy type; when the answer arrives, that
 * proxy's Convert calls the matching static converter here, and the outcome completes the task.
 * The converters use no instance state, since a proxy holds the task's source and not this object.
 */
#include "platform/android/KavenorAndroidAchievementsApi.h"

#include "platform/android/JavaAnswer.h"
#include "platform/sdk/KvLog.h"

namespace Kavenor {

using engine::JavaBridge;
using engine::JavaObject;

// The two template arguments must belong together: the proxy's converter has to produce the result
// type that the task carries.
Task<UnlockAchievementResult> KavenorAndroidAchievementsApi::UnlockAchievement(const std::string& achievementName) {
    KvLog::Log("UnlockAchievement name: " + achievementName);
    return RequestWithCallback<UnlockAchievementResult, KavenorAndroidUnlockAchievementCallback>(
        _kvgSdk, "unlockAchievement", {achievementName});
}

Task<AchievementsResult> KavenorAndroidAchievementsApi::GetAchievements() {
    KvLog::Log("GetAchievements");
    return RequestWithCallback<AchievementsResult, KavenorAndroidGetAchievementsCallback>(_kvgSdk, "getAchievements",
                                                                                          {});
}

// There is no task here, so the caller gets no word of whether or when the panel was shown.
void KavenorAndroidAchievementsApi::ShowAchievementsPanel() {
    KvLog::Log("ShowAchievementsPanel");
    JavaBridge::Call(_kvgSdk, "showAchievementsPanel");
}

// A missing name becomes an empty string, so the entry is kept rather than dropped.
Achievement KavenorAndroidAchievementsApi::ToAchievementEntry(const JavaObject& item) {
    Achievement achievement(JavaBridge::GetString(item, "name").value_or(std::string()),
                            JavaBridge::GetBool(item, "isLocked"));
    KvLog::Log("ToAchievementEntry name: " + achievement.name +
               ", isLocked: " + (achievement.isLocked ? "True" : "False"));
    return achievement;
}

AchievementsResult KavenorAndroidAchievementsApi::ToAchievementsResult(const JavaObject& result) {
    if (!result) return {};
    // The cast does not check the number, so a status unknown to the enum passes through
    // unchanged; the log line is ready to print it as a number.
    AchievementsResult converted{static_cast<AchievementStatus>(JavaBridge::GetInt(result, "status")), std::nullopt};
    KvLog::Log("ToAchievementsResult status: " + KvLog::NameOrNumber(converted.status));
    // Leaving here keeps the achievements at none for a failure. An Ok answer ends with a list,
    // empty when Java gave none, so callers can tell the two apart.
    if (converted.status != AchievementStatus::Ok) return converted;
    std::vector<Achievement> achievements;
    if (const JavaObject list = JavaBridge::GetObject(result, "achievements")) {
        ForEachListItem(list, [&](int32_t, const JavaObject& item) {
            // Null items are skipped, so the result can be shorter than the Java list and its
            // indexes need not match.
            if (item) achievements.push_back(ToAchievementEntry(item));
        });
    }
    std::string names;
    for (const Achievement& achievement : achievements) names += (names.empty() ? "" : ", ") + achievement.name;
    KvLog::Log("ToAchievementsResult achievements: [" + names + "]");
    converted.achievements = std::move(achievements);
    return converted;
}

UnlockAchievementResult KavenorAndroidAchievementsApi::ToUnlockAchievementResult(const JavaObject& result) {
    if (!result) return {};
    UnlockAchievementResult converted{static_cast<AchievementStatus>(JavaBridge::GetInt(result, "status")),
                                      std::nullopt};
    KvLog::Log("ToUnlockAchievementResult status: " + KvLog::NameOrNumber(converted.status));
    // The achievement is read whatever the status is, unlike the list above, so a refused unlock
    // can still carry its entry if Java sent one.
    if (const JavaObject achievement = JavaBridge::GetObject(result, "achievement")) {
        converted.achievement = ToAchievementEntry(achievement);
    }
    return converted;
}

}  // namespace Kavenor
