#pragma once

#include "platform/sdk/KavenorSdkTypes.h"
#include "platform/sdk/Task.h"

#include "savedata/services/CloudSaveService.h"

#include <string>
#include <vector>

// The records of the platform's cloud save. Statuses, resolutions, slots and the save, read and
// conflict results are the save data's own view of the same service (CloudSaveService), so that the
// two layers hand them on unchanged.
namespace Kavenor::KavenorCloudSave {

using CloudSaveStatus = BraskEngine::CloudSaveService::CloudSaveStatus;
using CloudSaveResolution = BraskEngine::CloudSaveService::CloudSaveResolution;
using SlotInfo = BraskEngine::CloudSaveService::SlotInfo;
using ConflictResolution = BraskEngine::CloudSaveService::ConflictResolution;
using SaveSlotResult = BraskEngine::CloudSaveService::SaveSlotResult;
using ReadSlotResult = BraskEngine::CloudSaveService::ReadSlotResult;
using ResolveConflictResult = BraskEngine::CloudSaveService::ResolveConflictResult;

struct DeleteSlotResult {
    CloudSaveStatus status = CloudSaveStatus::ErrorUnknown;
    std::string errorDescription;
    std::optional<ConflictResolution> conflictResolution;
};

struct GetSlotIdsResult {
    CloudSaveStatus status = CloudSaveStatus::ErrorUnknown;
    std::vector<std::string> slotIds;
};

// A status's log name; a number outside the table is its number.
std::string StatusName(CloudSaveStatus status);

}  // namespace Kavenor::KavenorCloudSave

namespace Kavenor {

// The platform's cloud-save feature.
class ICloudSave {
public:
    virtual ~ICloudSave() = default;
    virtual Task<KavenorCloudSave::GetSlotIdsResult> GetSlotIds() = 0;
    virtual Task<KavenorCloudSave::SaveSlotResult> SaveSlot(const std::string& slotId,
                                                            const KavenorCloudSave::SlotInfo& slotInfo) = 0;
    virtual Task<KavenorCloudSave::ReadSlotResult> ReadSlot(const std::string& slotId) = 0;
    virtual Task<KavenorCloudSave::DeleteSlotResult> DeleteSlot(const std::string& slotId) = 0;
    virtual Task<KavenorCloudSave::ResolveConflictResult> ResolveConflict(
        const std::string& slotId, KavenorCloudSave::CloudSaveResolution resolution) = 0;
};

}  // namespace Kavenor
