/*
 * Reads the current player straight from the Java SDK and asks it for other players' identities
 * through a callback proxy. A request creates a completion source, gives a copy to the proxy and
 * returns the task at once. When Java calls the proxy, Invoke checks the call, the converter turns
 * the Java object into a result, and that result completes the task. Conversion failures become an
 * ErrorUnknown result, so the waiting caller still gets an answer.
 */
#include "platform/android/KavenorAndroidPlayerIdentitiesApi.h"

#include "platform/sdk/KvLog.h"

#include "engine/core/Log.h"

namespace Kavenor {

using engine::JavaBridge;
using engine::JavaObject;

std::shared_ptr<PlayerIdentity> KavenorAndroidPlayerIdentitiesApi::GetCurrentPlayer() {
    KvLog::Log("GetCurrentPlayer");
    const JavaObject player = JavaBridge::Call(_kvgSdk, "getCurrentPlayer");
    // A null Java player becomes a null pointer, so callers must test the result before reading
    // from it.
    if (!player) return nullptr;
    return std::make_shared<PlayerIdentity>(
        PlayerIdentity{JavaBridge::CallString(player, "getPlayerId"), JavaBridge::CallString(player, "getHandle")});
}

Task<GetPlayerIdentitiesResult> KavenorAndroidPlayerIdentitiesApi::GetPlayerIdentities(
    const std::vector<std::string>& playerIds) {
    std::string joined;
    // The joined text serves the log only, for example "a, b" for the ids a and b; Java receives
    // the vector itself.
    for (const std::string& id : playerIds) joined += (joined.empty() ? "" : ", ") + id;
    KvLog::Log("calling GetPlayerIdentities " + joined);
    // The proxy completes its own copy of this source while the caller waits on the task taken
    // from this one, so the two copies must share one state.
    TaskCompletionSource<GetPlayerIdentitiesResult> tcs;
    JavaBridge::Call(_kvgSdk, "getPlayerIdentities",
                     {playerIds, std::shared_ptr<engine::JavaProxy>(
                                     std::make_shared<KavenorAndroidGetPlayerIdentitiesCallback>(tcs))});
    return tcs.GetTask();
}

engine::JavaValue KavenorAndroidGetPlayerIdentitiesCallback::Invoke(std::string_view method,
                                                                    std::span<const engine::JavaValue> arguments) {
    // Java reaches the proxy by method name, so a renamed method or another argument count ends
    // here as an exception and leaves the task uncompleted.
    if (method != "onGetPlayerIdentities" || arguments.size() != 1) {
        throw engine::JavaBridgeError("GetPlayerIdentitiesCallback has no method " + std::string(method));
    }
    // If the argument is not an object, result stays null and still goes on to the converter,
    // which answers ErrorUnknown; returning early instead would leave the caller waiting.
    JavaObject result;
    try {
        result = JavaBridge::AsObject(arguments[0], "result");
    } catch (const engine::JavaBridgeError& error) {
        engine::Log::Error(std::string("KavenorAndroidGetPlayerIdentitiesCallback: ") + error.what());
    }
    onGetPlayerIdentities(result);
    return {};
}

void KavenorAndroidGetPlayerIdentitiesCallback::onGetPlayerIdentities(const JavaObject& result) {
    tcs.TrySetResult(KavenorJavaConverter::ToGetPlayerIdentitiesResult(result));
}

namespace KavenorJavaConverter {

namespace {

void AddIdentity(std::map<std::string, PlayerIdentityResult>& identities, const JavaObject& list, int32_t index) {
    const JavaObject item = JavaBridge::AsObject(JavaBridge::CallValue(list, "get", {index}), "playerIdentity");
    if (!item) {
        engine::Log::Warning("ToGetPlayerIdentitiesResult: [" + std::to_string(index) + "] is null; left out");
        return;
    }
    // The cast does not check the number, so a status unknown to the enum is kept as it came and
    // is treated below as not Ok.
    const auto status = static_cast<PlayerIdentityStatus>(JavaBridge::GetInt(item, "status"));
    const std::optional<std::string> playerId = JavaBridge::GetString(item, "playerId");
    const std::optional<std::string> handle = JavaBridge::GetString(item, "handle");
    KvLog::Log("[" + std::to_string(index) + "] status=" + KvLog::NameOrNumber(status) +
               " ,playerId=" + playerId.value_or("null") + ", handle=" + handle.value_or("null"));
    // The player id is the map key, so an entry without one cannot be stored, whatever its status.
    if (!playerId) {
        engine::Log::Warning("ToGetPlayerIdentitiesResult: [" + std::to_string(index) + "] has no player id; left out");
        return;
    }
    // The identity pointer stays null unless the status is Ok, so readers of the map must check it
    // before use.
    PlayerIdentityResult entry{status, nullptr};
    if (status == PlayerIdentityStatus::Ok) {
        entry.playerIdentity = std::make_shared<PlayerIdentity>(PlayerIdentity{playerId, handle});
    }
    // emplace does not overwrite: if "p1" comes first with Ok and again with an error, the Ok
    // entry stays and the second is only logged.
    if (!identities.emplace(*playerId, std::move(entry)).second) {
        engine::Log::Warning("ToGetPlayerIdentitiesResult: [" + std::to_string(index) +
                             "] repeats a player id; the first answer is kept");
    }
}

}  // namespace

GetPlayerIdentitiesResult ToGetPlayerIdentitiesResult(const JavaObject& androidResult) {
    if (!androidResult) {
        engine::Log::Error("ToGetPlayerIdentitiesResult: the platform answered null");
        return {RequestStatus::ErrorUnknown, std::nullopt, std::nullopt};
    }
    try {
        GetPlayerIdentitiesResult result{static_cast<RequestStatus>(JavaBridge::GetInt(androidResult, "status")),
                                         JavaBridge::GetString(androidResult, "description"), std::nullopt};
        KvLog::Log("status=" + KvLog::NameOrNumber(result.status) +
                   ", description=" + result.description.value_or("null"));
        // Without a list, identities stays nullopt; an empty list gives an empty map instead, so
        // callers can tell the two apart.
        if (const JavaObject list = JavaBridge::GetObject(androidResult, "playerIdentities")) {
            const int32_t size = JavaBridge::AsInt(JavaBridge::CallValue(list, "size"), "size");
            result.identities.emplace();
            // The map can end up smaller than the list: three items of which one is null and two
            // share an id give one entry.
            for (int32_t i = 0; i < size; ++i) AddIdentity(*result.identities, list, i);
        }
        return result;
    } catch (const engine::JavaBridgeError& error) {
        // A bridge error in any entry lands here and discards the entries already converted, so
        // the caller gets a whole answer or ErrorUnknown, not part of one.
        engine::Log::Error(std::string("ToGetPlayerIdentitiesResult: unreadable answer: ") + error.what());
        return {RequestStatus::ErrorUnknown, std::nullopt, std::nullopt};
    }
}

}  // namespace KavenorJavaConverter

}  // namespace Kavenor
