#pragma once

#include "platform/identity/PlayerIdentity.h"

#include "engine/runtime/JavaBridge.h"

namespace Kavenor {

// The player identity on the device: the Java SDK's current player, read anew for each call, and the
// identities of other players, answered on the platform's thread.
class KavenorAndroidPlayerIdentitiesApi final : public IPlayerIdentity {
public:
    explicit KavenorAndroidPlayerIdentitiesApi(engine::JavaObject kvgSdk) : _kvgSdk(std::move(kvgSdk)) {}
    std::shared_ptr<PlayerIdentity> GetCurrentPlayer() override;
    Task<GetPlayerIdentitiesResult> GetPlayerIdentities(const std::vector<std::string>& playerIds) override;

private:
    engine::JavaObject _kvgSdk;
};

// The proxy of "com.kavenor.halvo.api.player.GetPlayerIdentitiesCallback": converts the platform's answer
// and completes its request's task with it, once.
class KavenorAndroidGetPlayerIdentitiesCallback final : public engine::JavaProxy {
public:
    explicit KavenorAndroidGetPlayerIdentitiesCallback(TaskCompletionSource<GetPlayerIdentitiesResult> source)
        : JavaProxy("com.kavenor.halvo.api.player.GetPlayerIdentitiesCallback"), tcs(std::move(source)) {}
    engine::JavaValue Invoke(std::string_view method, std::span<const engine::JavaValue> arguments) override;
    void onGetPlayerIdentities(const engine::JavaObject& result);

private:
    TaskCompletionSource<GetPlayerIdentitiesResult> tcs;
};

namespace KavenorJavaConverter {

// The record of a Java identities answer ("status", "description", "playerIdentities": a list of
// {"status", "playerId", "handle"}). A null or unreadable answer is ErrorUnknown without identities; an
// entry without a player id, or repeating one already read, is left out with a log line.
GetPlayerIdentitiesResult ToGetPlayerIdentitiesResult(const engine::JavaObject& androidResult);

}  // namespace KavenorJavaConverter

}  // namespace Kavenor
