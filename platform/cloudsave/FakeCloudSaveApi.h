#pragma once

#include "platform/cloudsave/CloudSaveTypes.h"

namespace Kavenor {

// The cloud save off the device: every request logs its slot and answers Ok on the task pool, keeping
// nothing; a read answers no slot record at all.
class FakeCloudSaveApi final : public ICloudSave {
public:
    Task<KavenorCloudSave::GetSlotIdsResult> GetSlotIds() override;
    Task<KavenorCloudSave::SaveSlotResult> SaveSlot(const std::string& slotId,
                                                    const KavenorCloudSave::SlotInfo& slotInfo) override;
    Task<KavenorCloudSave::ReadSlotResult> ReadSlot(const std::string& slotId) override;
    Task<KavenorCloudSave::DeleteSlotResult> DeleteSlot(const std::string& slotId) override;
    Task<KavenorCloudSave::ResolveConflictResult> ResolveConflict(
        const std::string& slotId, KavenorCloudSave::CloudSaveResolution resolution) override;
};

}  // namespace Kavenor
