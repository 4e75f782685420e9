/*
 * Carries the base's text to and from one cloud-save slot and turns the platform's status codes
 * into the success flag and optional text the base expects. A save or load starts with one slot
 * call, whose answer goes through a switch on its status. A conflict adds a second call that
 * settles it, and the caller is answered only after that. The steps behind the two overrides are
 * static and hold nothing but the callback, so a late answer touches no member of the backend.
 */
#include "savedata/remote/SaveDataBackend_KavenorCloudSave.h"

#include "engine/core/EnumNames.h"
#include "engine/core/Log.h"

#include <utility>

namespace {

using CloudSaveService = BraskEngine::CloudSaveService;
using CloudSaveStatus = CloudSaveService::CloudSaveStatus;

// A status without a name is logged as its number, so an unnamed value of 77 still shows up as
// "77".
std::string StatusName(CloudSaveStatus status) {
    const std::string_view name = engine::EnumName(status);
    return name.empty() ? std::to_string(static_cast<int>(status)) : std::string(name);
}

void LogError(std::string_view message, CloudSaveStatus status) {
    engine::Log::Error(std::string(SaveDataBackend_KavenorCloudSave::LOG_TAG) + std::string(message) +
                       StatusName(status));
}

// Settles a conflict from the platform's thread, which joins the Java VM for the call.
void ResolveConflict(CloudSaveService::CloudSaveResolution resolution,
                     CloudSaveService::DOnResolveConflictResult onResult) {
    // The attach must come before the call and the detach after it, on this same thread: a thread
    // unknown to the Java VM cannot make JNI calls.
    CloudSaveService::AttachCurrentThread();
    CloudSaveService::ResolveConflict(SaveDataBackend_KavenorCloudSave::CLOUD_SAVE_SLOT_ID, resolution,
                                      std::move(onResult));
    CloudSaveService::DetachCurrentThread();
}

}  // namespace

// Local caching is off (the `false`), so the base reports a failed remote operation as a failure,
// and a failed load leaves its buffer as it was.
SaveDataBackend_KavenorCloudSave::SaveDataBackend_KavenorCloudSave(
    std::shared_ptr<BraskEngine::IReadOnlySignInService> signInService)
    : SaveDataBackend_RemoteSaveSerializedBase(SAVE_DATA_BACKEND_ID, std::move(signInService), false) {}

void SaveDataBackend_KavenorCloudSave::RemoteSaveImpl(const std::string& serializedData,
                                                      DOnRemoteSaveImplResult onResult) {
    SaveToCloudAsync(serializedData, std::move(onResult));
}

void SaveDataBackend_KavenorCloudSave::RemoteLoadImpl(DOnRemoteLoadImplResult onResult) {
    ReadFromCloudAsync(std::move(onResult));
}

std::optional<std::string> SaveDataBackend_KavenorCloudSave::SlotText(
    const std::optional<CloudSaveService::SlotInfo>& slotInfo) {
    // None and empty text differ for the base: none clears its buffer, while an empty string is
    // deserialised. Data that is present but has zero bytes gives the empty string.
    if (!slotInfo || !slotInfo->data) return std::nullopt;
    return std::string(slotInfo->data->begin(), slotInfo->data->end());
}

// ---- Saving -------------------------------------------------------------------------------------------

void SaveDataBackend_KavenorCloudSave::SaveToCloudAsync(const std::string& serializedData,
                                                        DOnRemoteSaveImplResult onResult) {
    CloudSaveService::SlotInfo slotInfo;
    // The text is copied byte for byte, without a terminator or any conversion, and SlotText
    // reverses it the same way: "ab" is stored as the two bytes 0x61 and 0x62.
    slotInfo.data = std::vector<uint8_t>(serializedData.begin(), serializedData.end());
    CloudSaveService::SaveSlot(CLOUD_SAVE_SLOT_ID, slotInfo,
                               [onResult = std::move(onResult)](const CloudSaveService::SaveSlotResult& result) {
                                   OnSaveResult(result, onResult);
                               });
}

void SaveDataBackend_KavenorCloudSave::OnSaveResult(const CloudSaveService::SaveSlotResult& result,
                                                    const DOnRemoteSaveImplResult& onResult) {
    switch (result.status) {
        case CloudSaveStatus::Ok:
            if (onResult) onResult(true);
            return;
        // The conflict is settled in favour of the text just saved, so no second SaveSlot call
        // follows. The save's success then depends only on the status of the resolution.
        case CloudSaveStatus::SlotConflict:
            ResolveConflict(CloudSaveService::CloudSaveResolution::KeepLocal,
                            [onResult](const CloudSaveService::ResolveConflictResult& resolved) {
                                // The callback is called once the resolution has answered, not
                                // when the conflict is found, because until then the outcome of
                                // the save is open.
                                const bool success = resolved.status == CloudSaveStatus::Ok;
                                if (!success) {
                                    LogError("SaveToCloudAsync.OnConflictResult: Conflict resolution error: ",
                                             resolved.status);
                                }
                                if (onResult) onResult(success);
                            });
            return;
        default:
            LogError("SaveToCloudAsync.OnSaveResult: Error: ", result.status);
            if (onResult) onResult(false);
            return;
    }
}

// ---- Reading ------------------------------------------------------------------------------------------

void SaveDataBackend_KavenorCloudSave::ReadFromCloudAsync(DOnRemoteLoadImplResult onResult) {
    CloudSaveService::ReadSlot(CLOUD_SAVE_SLOT_ID,
                               [onResult = std::move(onResult)](const CloudSaveService::ReadSlotResult& result) {
                                   OnReadResult(result, onResult);
                               });
}

void SaveDataBackend_KavenorCloudSave::OnReadResult(const CloudSaveService::ReadSlotResult& result,
                                                    const DOnRemoteLoadImplResult& onResult) {
    switch (result.status) {
        case CloudSaveStatus::Ok:
            // Without a record or bytes there is no save yet.
            if (onResult) onResult(true, SlotText(result.slotInfo));
            return;
        // A missing slot has to be a success: the base then empties its buffer and reports a
        // finished load. As a failure, a profile that has not saved yet could not complete its
        // first load.
        case CloudSaveStatus::ErrorUnknownSlotId:
            if (onResult) onResult(true, std::nullopt);
            return;
        case CloudSaveStatus::SlotConflict: {
            // The read result is kept for its remote side.
            std::optional<std::string> remote =
                result.conflictResolution ? SlotText(result.conflictResolution->remote) : std::nullopt;
            // The remote text is taken out of the read result before this call, because `result`
            // is only a reference and the answer to the resolution is used for its status alone.
            // Without conflict details the text is none.
            ResolveConflict(
                CloudSaveService::CloudSaveResolution::KeepRemote,
                [onResult, remote = std::move(remote)](const CloudSaveService::ResolveConflictResult& resolved) {
                    // The remote text is handed over only after the platform has accepted it as
                    // the winner. If the resolution fails, the load fails and the text is dropped,
                    // so the base does not take over a side that was not settled.
                    if (resolved.status != CloudSaveStatus::Ok) {
                        LogError("ReadFromCloudAsync.OnConflictResult: Conflict resolution error: ", resolved.status);
                        if (onResult) onResult(false, std::nullopt);
                        return;
                    }
                    if (onResult) onResult(true, remote);
                });
            return;
        }
        // An error must not be answered as success without text, because the base would then clear
        // the buffer and lose the values it holds.
        default:
            LogError("ReadFromCloudAsync.OnReadResult: Error: ", result.status);
            if (onResult) onResult(false, std::nullopt);
            return;
    }
}
