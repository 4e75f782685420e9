/*
 * Serves the ICloudSave requests with fixed results: each method writes one log line on the
 * calling thread, then hands Task::Run a lambda that builds the answer. The lambdas capture
 * nothing, so neither the object nor the slot id has to outlive the call.
 */
#include "platform/cloudsave/FakeCloudSaveApi.h"

#include "platform/sdk/KvLog.h"

namespace Kavenor {

using namespace KavenorCloudSave;

Task<GetSlotIdsResult> FakeCloudSaveApi::GetSlotIds() {
    KvLog::Log("GetSlotIds: ");
    return Task<GetSlotIdsResult>::Run([] { return GetSlotIdsResult{CloudSaveStatus::Ok, {}}; });
}

Task<SaveSlotResult> FakeCloudSaveApi::SaveSlot(const std::string& slotId, const SlotInfo&) {
    KvLog::Log("SaveSlot: " + slotId);
    return Task<SaveSlotResult>::Run([] { return SaveSlotResult{CloudSaveStatus::Ok, {}, std::nullopt}; });
}

Task<ReadSlotResult> FakeCloudSaveApi::ReadSlot(const std::string& slotId) {
    KvLog::Log("ReadSlot: " + slotId);
    // Ok comes with both optionals empty, so a caller has to test for the record itself and not
    // take the status as proof that one exists.
    return Task<ReadSlotResult>::Run([] {
        return ReadSlotResult{CloudSaveStatus::Ok, {}, std::nullopt, std::nullopt};
    });
}

Task<DeleteSlotResult> FakeCloudSaveApi::DeleteSlot(const std::string& slotId) {
    KvLog::Log("DeleteSlot: " + slotId);
    return Task<DeleteSlotResult>::Run([] { return DeleteSlotResult{CloudSaveStatus::Ok, {}, std::nullopt}; });
}

Task<ResolveConflictResult> FakeCloudSaveApi::ResolveConflict(const std::string& slotId, CloudSaveResolution) {
    KvLog::Log("ResolveConflict: " + slotId);
    return Task<ResolveConflictResult>::Run([] { return ResolveConflictResult{CloudSaveStatus::Ok, {}}; });
}

}  // namespace Kavenor
