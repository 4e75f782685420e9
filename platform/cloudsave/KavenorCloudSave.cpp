/*
 * Forwards the free cloud-save functions to the API object of the SDK that SdkHolder gives out, so
 * callers don't depend on which ICloudSave implementation is in use. The API is looked up anew on
 * each call, and the task it returns is passed back as it is.
 */
#include "platform/cloudsave/KavenorCloudSave.h"

#include "platform/sdk/SdkHolder.h"
#include "platform/sdk/StatusText.h"

namespace Kavenor::KavenorCloudSave {

std::string StatusName(CloudSaveStatus status) { return StatusText(status); }

Task<GetSlotIdsResult> GetSlotIds() { return SdkHolder::kvsdk().GetCloudSaveApi().GetSlotIds(); }

Task<SaveSlotResult> SaveSlot(const std::string& slotId, const SlotInfo& slotInfo) {
    return SdkHolder::kvsdk().GetCloudSaveApi().SaveSlot(slotId, slotInfo);
}

Task<ReadSlotResult> ReadSlot(const std::string& slotId) {
    return SdkHolder::kvsdk().GetCloudSaveApi().ReadSlot(slotId);
}

Task<DeleteSlotResult> DeleteSlot(const std::string& slotId) {
    return SdkHolder::kvsdk().GetCloudSaveApi().DeleteSlot(slotId);
}

Task<ResolveConflictResult> ResolveConflict(const std::string& slotId, CloudSaveResolution resolution) {
    return SdkHolder::kvsdk().GetCloudSaveApi().ResolveConflict(slotId, resolution);
}

}  // namespace Kavenor::KavenorCloudSave
