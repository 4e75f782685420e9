#pragma once

#include "platform/android/KavenorAndroidRequest.h"
#include "platform/leaderboards/SerializableLeaderboardsModels.h"

#include "engine/runtime/JavaBridge.h"

namespace Kavenor {

// The platform's leaderboards on the device: each request logs its board (with the count and cursor it
// asks for), calls the Java SDK with a callback proxy and answers the task at once; the platform completes
// it on its thread with the converted answer.
class KavenorAndroidLeaderboardsApi final : public ILeaderboards {
public:
    explicit KavenorAndroidLeaderboardsApi(engine::JavaObject kvgSdk) : _kvgSdk(std::move(kvgSdk)) {}

    Task<LeaderboardEntriesResult> GetTopEntries(const std::string& leaderboardName, int maxEntries) override;
    Task<LeaderboardEntriesResult> GetMoreEntries(const std::string& leaderboardName, int maxEntries,
                                                  const std::string& cursor, FetchDirection direction) override;
    Task<LeaderboardEntriesResult> GetEntriesAroundCurrentPlayer(const std::string& leaderboardName,
                                                                 int maxEntries) override;
    Task<LeaderboardEntryResult> GetCurrentPlayerEntry(const std::string& leaderboardName) override;
    Task<LeaderboardInfoResult> GetLeaderboardInfo(const std::string& leaderboardName) override;

    // The converters of the Java answers; a null answer is ErrorUnknown with nothing else.
    static LeaderboardEntriesResult ToLeaderboardEntriesResult(const engine::JavaObject& result);
    static LeaderboardEntryResult ToLeaderboardEntryResult(const engine::JavaObject& result);
    static LeaderboardInfoResult ToLeaderboardInfoResult(const engine::JavaObject& result);
    // A null item is an empty entry without an identity.
    static SerializableLeaderboardsModels::LeaderboardEntry ToLeaderboardEntry(const engine::JavaObject& item);

private:
    engine::JavaObject _kvgSdk;
};

// The proxy of "com.kavenor.halvo.api.leaderboards.LeaderboardEntriesCallback".
class KavenorAndroidLeaderboardEntriesCallback final : public KavenorAndroidResultCallback<LeaderboardEntriesResult> {
public:
    explicit KavenorAndroidLeaderboardEntriesCallback(TaskCompletionSource<LeaderboardEntriesResult> source)
        : KavenorAndroidResultCallback("com.kavenor.halvo.api.leaderboards.LeaderboardEntriesCallback",
                                       std::move(source)) {}

private:
    LeaderboardEntriesResult Convert(const engine::JavaObject& result) override {
        return KavenorAndroidLeaderboardsApi::ToLeaderboardEntriesResult(result);
    }
};

// The proxy of "com.kavenor.halvo.api.leaderboards.LeaderboardEntryCallback".
class KavenorAndroidLeaderboardEntryCallback final : public KavenorAndroidResultCallback<LeaderboardEntryResult> {
public:
    explicit KavenorAndroidLeaderboardEntryCallback(TaskCompletionSource<LeaderboardEntryResult> source)
        : KavenorAndroidResultCallback("com.kavenor.halvo.api.leaderboards.LeaderboardEntryCallback",
                                       std::move(source)) {}

private:
    LeaderboardEntryResult Convert(const engine::JavaObject& result) override {
        return KavenorAndroidLeaderboardsApi::ToLeaderboardEntryResult(result);
    }
};

// The proxy of "com.kavenor.halvo.api.leaderboards.LeaderboardInfoCallback".
class KavenorAndroidLeaderboardInfoCallback final : public KavenorAndroidResultCallback<LeaderboardInfoResult> {
public:
    explicit KavenorAndroidLeaderboardInfoCallback(TaskCompletionSource<LeaderboardInfoResult> source)
        : KavenorAndroidResultCallback("com.kavenor.halvo.api.leaderboards.LeaderboardInfoCallback",
                                       std::move(source)) {}

private:
    LeaderboardInfoResult Convert(const engine::JavaObject& result) override {
        return KavenorAndroidLeaderboardsApi::ToLeaderboardInfoResult(result);
    }
};

}  // namespace Kavenor
