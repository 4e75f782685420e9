/*
 * Sends cloud save requests to the Java SDK and turns the answers into slot results, with save
 * data crossing the bridge as Base64 text. An answer for a slot enters through Invoke, is read and
 * decoded by onResult, and goes to the request's own OnDecodedResult, which picks the fields its
 * result needs and completes the task. Slot ids take a separate path, because their callback
 * receives a status and a list instead of one result object. In both paths a bridge error while
 * reading the answer is turned into ErrorUnknown, so the waiting task still completes.
 */
#include "platform/android/KavenorAndroidCloudSaveApi.h"

#include "platform/android/Base64.h"
#include "platform/android/KavenorAndroidRequest.h"
#include "platform/sdk/KvLog.h"

#include "engine/core/EnumNames.h"
#include "engine/core/Log.h"
#include "engine/text/Utf.h"

namespace Kavenor {

using namespace KavenorCloudSave;
using engine::JavaBridge;
using engine::JavaObject;

namespace {

// "null" keeps an absent value apart in the log from a present one of 0 characters; the overload
// below does the same for bytes.
std::string Size(const std::optional<std::string>& text) {
    return text ? std::to_string(text->size()) + " characters" : std::string("null");
}

std::string Size(const std::optional<std::vector<uint8_t>>& bytes) {
    return bytes ? std::to_string(bytes->size()) + " bytes" : std::string("null");
}

// One side of an answer as Java sent it, with the data still in Base64. Both fields are none when
// that side is absent, and each can also be none by itself.
struct Copy {
    std::optional<std::string> base64;
    Text timestamp;
};

// The side is the name of the field to read, "local" or "remote"; both have the same shape, so one
// reader serves them.
Copy ReadCopy(const JavaObject& result, std::string_view side) {
    const JavaObject copy = JavaBridge::GetObject(result, side);
    if (!copy) return {};
    return {JavaBridge::GetString(copy, "data"), JavaBridge::GetString(copy, "serverTimestamp")};
}

}  // namespace

Task<GetSlotIdsResult> KavenorAndroidCloudSaveApi::GetSlotIds() {
    KvLog::Log("GetSlotIds:");
    return RequestWithCallback<GetSlotIdsResult, KavenorAndroidGetSlotIdsCallback>(_kvgSdk, "getSlotIds", {});
}

// Only the id and the data are sent; a timestamp in slotInfo is not passed on.
Task<SaveSlotResult> KavenorAndroidCloudSaveApi::SaveSlot(const std::string& slotId, const SlotInfo& slotInfo) {
    KvLog::Log("SaveSlot id: " + slotId);
    std::optional<std::string> base64;
    // Absent data leaves the text none, while zero bytes encode to an empty text, so the two stay
    // distinct up to the call. The logged size is that of the encoding: 300 bytes show as 400
    // characters.
    if (slotInfo.data) {
        base64 = Base64::Encode(*slotInfo.data);
        KvLog::Log("  base64String :(" + std::to_string(base64->size()) + " characters)");
    }
    return RequestWithCallback<SaveSlotResult, KavenorAndroidSaveSlotCallback>(_kvgSdk, "saveSlot",
                                                                               {slotId, engine::JavaString(base64)});
}

Task<ReadSlotResult> KavenorAndroidCloudSaveApi::ReadSlot(const std::string& slotId) {
    KvLog::Log("ReadSlot id: " + slotId);
    return RequestWithCallback<ReadSlotResult, KavenorAndroidReadSlotCallback>(_kvgSdk, "readSlot", {slotId});
}

Task<DeleteSlotResult> KavenorAndroidCloudSaveApi::DeleteSlot(const std::string& slotId) {
    KvLog::Log("DeleteSlot id: " + slotId);
    return RequestWithCallback<DeleteSlotResult, KavenorAndroidDeleteSlotCallback>(_kvgSdk, "deleteSlot", {slotId});
}

// The choice crosses the bridge as its number, so the enum's values are part of the contract with
// the Java method and must not be renumbered on one side.
Task<ResolveConflictResult> KavenorAndroidCloudSaveApi::ResolveConflict(const std::string& slotId,
                                                                        CloudSaveResolution resolution) {
    KvLog::Log("ResolveConflict id: " + slotId +
               ", resolution: " + (resolution == CloudSaveResolution::KeepLocal ? "KeepLocal" : "KeepRemote"));
    return RequestWithCallback<ResolveConflictResult, KavenorAndroidResolveConflictCallback>(
        _kvgSdk, "resolveConflict", {slotId, static_cast<int32_t>(resolution)});
}

// Entry point for calls from Java. The argument count is checked together with the name, which
// makes arguments[0] valid below; anything else throws. Being final, it gives the slot callbacks
// the same decoding, and they differ only in OnDecodedResult.
engine::JavaValue KavenorAndroidCloudSaveCallback::Invoke(std::string_view method,
                                                          std::span<const engine::JavaValue> arguments) {
    if (method != "onResult" || arguments.size() != 1) {
        throw engine::JavaBridgeError("CloudSaveCallback has no method " + std::string(method));
    }
    onResult(JavaBridge::AsObject(arguments[0], "result"));
    return {};
}

// The starting values are already the outcome for a null answer, so that case skips the reading
// and goes through the same logging and completion as the others.
void KavenorAndroidCloudSaveCallback::onResult(const JavaObject& result) {
    CloudSaveStatus status = CloudSaveStatus::ErrorUnknown;
    std::string description;
    Copy local;
    Copy remote;
    if (result) {
        // An error escaping from here would skip OnDecodedResult and leave the task without a
        // result, so a bridge error is logged and turned into a status.
        try {
            status = static_cast<CloudSaveStatus>(JavaBridge::GetInt(result, "status"));
            description = JavaBridge::GetString(result, "description").value_or(std::string());
            local = ReadCopy(result, "local");
            remote = ReadCopy(result, "remote");
        } catch (const engine::JavaBridgeError& error) {
            engine::Log::Error(std::string("KavenorAndroidCloudSaveCallback onResult: unreadable answer: ") +
                               error.what());
            // Reading may have stopped halfway, so all four values are reset. If the status was
            // read as SlotConflict and the remote copy then failed, the request would otherwise
            // report a conflict with one side missing.
            status = CloudSaveStatus::ErrorUnknown;
            description.clear();
            local = {};
            remote = {};
        }
    }
    KvLog::Log(" LogBase64String onResult status : " + StatusName(status));
    KvLog::Log("  local: " + Size(local.base64) + ", remote: " + Size(remote.base64));
    // Text that is not Base64 only makes that side's data none; the status, the description and
    // the timestamps still go on as read.
    const Bytes localData = DecodeBase64(local.base64);
    const Bytes remoteData = DecodeBase64(remote.base64);
    KvLog::Log(" LogDecoded onResult status : " + StatusName(status) + ", errorDescription: " + description);
    KvLog::Log("  local " + local.timestamp.value_or("null") + ": " + Size(localData) + ", remote " +
               remote.timestamp.value_or("null") + ": " + Size(remoteData));
    OnDecodedResult(status, description, localData, local.timestamp, remoteData, remote.timestamp);
}

Text KavenorAndroidCloudSaveCallback::ToString(const JavaObject& object) {
    if (!object) return std::nullopt;
    return JavaBridge::CallString(object, "toString");
}

// None stands for both absent and undecodable data. The result does not tell them apart; only the
// warning does.
KavenorAndroidCloudSaveCallback::Bytes KavenorAndroidCloudSaveCallback::DecodeBase64(const Text& base64) {
    if (!base64) return std::nullopt;
    Bytes bytes = Base64::Decode(*base64);
    if (!bytes) engine::Log::Warning("KavenorAndroidCloudSaveCallback: data of " + Size(base64) + " is not Base64");
    return bytes;
}

Text KavenorAndroidCloudSaveCallback::DecodeBase64Text(const Text& base64) {
    const Bytes bytes = DecodeBase64(base64);
    if (!bytes) return std::nullopt;
    // The view points into bytes and copies nothing, so bytes has to outlive the conversion below.
    // Passing through UTF-16 is what replaces malformed sequences.
    const std::string_view utf8(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    return engine::text::Utf16ToUtf8(engine::text::Utf8ToUtf16(utf8));
}

// Local comes first and remote second, in the parameters and in the result. The types are the same
// on both sides, so the compiler would not notice a swap.
ConflictResolution KavenorAndroidCloudSaveCallback::Conflict(const Bytes& localData, const Text& localTimestamp,
                                                             const Bytes& remoteData, const Text& remoteTimestamp) {
    return {SlotInfo{localData, localTimestamp}, SlotInfo{remoteData, remoteTimestamp}};
}

// The two copies matter only for a conflict, where the player's choice needs both; for any other
// status they are dropped and conflictResolution stays none.
void KavenorAndroidSaveSlotCallback::OnDecodedResult(CloudSaveStatus status, const std::string& errorDescription,
                                                     const Bytes& localData, const Text& localTimestamp,
                                                     const Bytes& remoteData, const Text& remoteTimestamp) {
    SaveSlotResult result{status, errorDescription, std::nullopt};
    if (status == CloudSaveStatus::SlotConflict) {
        result.conflictResolution = Conflict(localData, localTimestamp, remoteData, remoteTimestamp);
    }
    tcs.TrySetResult(std::move(result));
}

// Follows the same rule as saving: the copies are handed on only when the status is SlotConflict.
void KavenorAndroidDeleteSlotCallback::OnDecodedResult(CloudSaveStatus status, const std::string& errorDescription,
                                                       const Bytes& localData, const Text& localTimestamp,
                                                       const Bytes& remoteData, const Text& remoteTimestamp) {
    DeleteSlotResult result{status, errorDescription, std::nullopt};
    if (status == CloudSaveStatus::SlotConflict) {
        result.conflictResolution = Conflict(localData, localTimestamp, remoteData, remoteTimestamp);
    }
    tcs.TrySetResult(std::move(result));
}

// Without a conflict the slot's content is the remote copy, and the local one is ignored. slotInfo
// is set for failures too, possibly with empty fields, so callers must go by the status and not by
// its presence.
void KavenorAndroidReadSlotCallback::OnDecodedResult(CloudSaveStatus status, const std::string& errorDescription,
                                                     const Bytes& localData, const Text& localTimestamp,
                                                     const Bytes& remoteData, const Text& remoteTimestamp) {
    ReadSlotResult result{status, errorDescription, std::nullopt, std::nullopt};
    if (status == CloudSaveStatus::SlotConflict) {
        // In a conflict neither copy is chosen as the content: slotInfo is present but blank, and
        // both versions are found in conflictResolution.
        result.slotInfo = SlotInfo{};
        result.conflictResolution = Conflict(localData, localTimestamp, remoteData, remoteTimestamp);
    } else {
        result.slotInfo = SlotInfo{remoteData, remoteTimestamp};
    }
    tcs.TrySetResult(std::move(result));
}

// The result has room for the status and description alone, so the copies are left unnamed and
// unused.
void KavenorAndroidResolveConflictCallback::OnDecodedResult(CloudSaveStatus status, const std::string& errorDescription,
                                                            const Bytes&, const Text&, const Bytes&, const Text&) {
    tcs.TrySetResult(ResolveConflictResult{status, errorDescription});
}

// This callback gets the status and the list as two separate arguments, so it does not share the
// slot callbacks' decoding.
engine::JavaValue KavenorAndroidGetSlotIdsCallback::Invoke(std::string_view method,
                                                           std::span<const engine::JavaValue> arguments) {
    if (method != "onResult" || arguments.size() != 2) {
        throw engine::JavaBridgeError("GetSlotIdsCallback has no method " + std::string(method));
    }
    GetSlotIdsResult result{CloudSaveStatus::ErrorUnknown, {}};
    try {
        result.status = static_cast<CloudSaveStatus>(JavaBridge::AsInt(arguments[0], "status"));
        // A null list is not an error: the status is kept and the ids stay empty.
        if (const JavaObject list = JavaBridge::AsObject(arguments[1], "slotIds")) {
            const int32_t size = JavaBridge::AsInt(JavaBridge::CallValue(list, "size"), "size");
            for (int32_t i = 0; i < size; ++i) {
                // A null id becomes an empty string, which keeps the count and positions of the
                // Java list. The items are read as strings, not as objects.
                result.slotIds.push_back(JavaBridge::CallString(list, "get", {i}).value_or(std::string()));
            }
        }
    } catch (const engine::JavaBridgeError& error) {
        engine::Log::Error(std::string("KavenorAndroidGetSlotIdsCallback onResult: ") + error.what());
        // Drops the ids gathered before the error, so a failed answer never carries a partial
        // list.
        result = {CloudSaveStatus::ErrorUnknown, {}};
    }
    std::string ids;
    for (const std::string& id : result.slotIds) ids += id + ", ";
    KvLog::Log("onResult status : " + StatusName(result.status));
    KvLog::Log("         slotIds: " + ids);
    // The result is moved away here, so the logging that reads it has to come first.
    tcs.TrySetResult(std::move(result));
    return {};
}

}  // namespace Kavenor
