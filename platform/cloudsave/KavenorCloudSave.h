#pragma once

#include "platform/cloudsave/CloudSaveTypes.h"

// The SDK's static cloud-save API: each call goes to the implementation's cloud-save feature. Every
// answer is a task completed once, on a thread of the platform's (the device) or of the task pool.
//   KavenorCloudSave::ReadSlot("MAIN").ContinueWith(onRead);
namespace Kavenor::KavenorCloudSave {

Task<GetSlotIdsResult> GetSlotIds();
Task<SaveSlotResult> SaveSlot(const std::string& slotId, const SlotInfo& slotInfo);
Task<ReadSlotResult> ReadSlot(const std::string& slotId);
Task<DeleteSlotResult> DeleteSlot(const std::string& slotId);
Task<ResolveConflictResult> ResolveConflict(const std::string& slotId, CloudSaveResolution resolution);

}  // namespace Kavenor::KavenorCloudSave
