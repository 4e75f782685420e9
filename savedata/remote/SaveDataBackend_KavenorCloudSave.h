#pragma once

#include "savedata/remote/SaveDataBackend_RemoteSaveSerializedBase.h"
#include "savedata/services/CloudSaveService.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

// Keeps the save slots in the games platform's cloud save: the keys of every group on it live in one
// save buffer, whose text, as UTF-8 bytes, is the content of the logged-in profile's cloud-save slot
// "MAIN" (CloudSaveService). Accessible while a profile is signed in; no local copy.
//
// A conflict on saving keeps the device's text, a conflict on reading takes the cloud's. A read that
// finds no slot (ErrorUnknownSlotId), or answers Ok without a slot record or without bytes, is success
// with no text: the profile has no cloud save yet. Every other status is logged by name and is failure.
// The platform answers on threads of its own; the base takes the results to the main thread.
//   auto cloud = std::make_shared<SaveDataBackend_KavenorCloudSave>(signInService);
//   SaveSlotFacade::SetBackend(BackendParams::NonDefaultBackend(cloud, false));
class SaveDataBackend_KavenorCloudSave final : public BraskEngine::SaveData::SaveDataBackend_RemoteSaveSerializedBase {
public:
    static constexpr std::string_view LOG_TAG = "[SaveDataBackend_KavenorCloudSave] ";
    static constexpr const char* CLOUD_SAVE_SLOT_ID = "MAIN";
    static constexpr const char* SAVE_DATA_BACKEND_ID = "KavenorCloudSave";

    using CloudSaveService = BraskEngine::CloudSaveService;

    explicit SaveDataBackend_KavenorCloudSave(std::shared_ptr<BraskEngine::IReadOnlySignInService> signInService);

    std::string _pCloudSaveSlotId() const { return CLOUD_SAVE_SLOT_ID; }

protected:
    void RemoteSaveImpl(const std::string& serializedData, DOnRemoteSaveImplResult onResult) override;
    void RemoteLoadImpl(DOnRemoteLoadImplResult onResult) override;

private:
    static void SaveToCloudAsync(const std::string& serializedData, DOnRemoteSaveImplResult onResult);
    static void ReadFromCloudAsync(DOnRemoteLoadImplResult onResult);
    static void OnSaveResult(const CloudSaveService::SaveSlotResult& result, const DOnRemoteSaveImplResult& onResult);
    static void OnReadResult(const CloudSaveService::ReadSlotResult& result, const DOnRemoteLoadImplResult& onResult);
    // The text of a slot record: none without a record or bytes.
    static std::optional<std::string> SlotText(const std::optional<CloudSaveService::SlotInfo>& slotInfo);
};
