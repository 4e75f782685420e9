#pragma once

#include "platform/achievements/AchievementTypes.h"
#include "platform/android/KavenorAndroidRequest.h"

#include "engine/runtime/JavaBridge.h"

namespace Kavenor {

// The platform's achievements on the device: the list and an unlock call the Java SDK with a callback
// proxy and answer the task at once, which the platform completes on its thread; the panel is a plain
// call.
class KavenorAndroidAchievementsApi final : public IAchievements {
public:
    explicit KavenorAndroidAchievementsApi(engine::JavaObject kvgSdk) : _kvgSdk(std::move(kvgSdk)) {}

    Task<UnlockAchievementResult> UnlockAchievement(const std::string& achievementName) override;
    Task<AchievementsResult> GetAchievements() override;
    void ShowAchievementsPanel() override;

    // The converters of the Java answers; a null answer is ErrorUnknown with nothing else.
    static AchievementsResult ToAchievementsResult(const engine::JavaObject& result);
    static UnlockAchievementResult ToUnlockAchievementResult(const engine::JavaObject& result);
    // An item with "name" and "isLocked"; never null here.
    static Achievement ToAchievementEntry(const engine::JavaObject& item);

private:
    engine::JavaObject _kvgSdk;
};

// The proxy of "com.kavenor.halvo.api.achievements.GetAchievementsCallback".
class KavenorAndroidGetAchievementsCallback final : public KavenorAndroidResultCallback<AchievementsResult> {
public:
    explicit KavenorAndroidGetAchievementsCallback(TaskCompletionSource<AchievementsResult> source)
        : KavenorAndroidResultCallback("com.kavenor.halvo.api.achievements.GetAchievementsCallback",
                                       std::move(source)) {}

private:
    AchievementsResult Convert(const engine::JavaObject& result) override {
        return KavenorAndroidAchievementsApi::ToAchievementsResult(result);
    }
};

// The proxy of "com.kavenor.halvo.api.achievements.UnlockAchievementCallback".
class KavenorAndroidUnlockAchievementCallback final : public KavenorAndroidResultCallback<UnlockAchievementResult> {
public:
    explicit KavenorAndroidUnlockAchievementCallback(TaskCompletionSource<UnlockAchievementResult> source)
        : KavenorAndroidResultCallback("com.kavenor.halvo.api.achievements.UnlockAchievementCallback",
                                       std::move(source)) {}

private:
    UnlockAchievementResult Convert(const engine::JavaObject& result) override {
        return KavenorAndroidAchievementsApi::ToUnlockAchievementResult(result);
    }
};

}  // namespace Kavenor
