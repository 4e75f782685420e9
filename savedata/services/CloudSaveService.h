#pragma once

#include "engine/core/Delegate.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace BraskEngine {

// The platform's cloud save, as the save data uses it: named slots of the logged-in profile, read,
// written and settled after a conflict. The platform integration installs its client; each call answers
// its callback once, later and on a thread of the platform's. Without a client every call answers
// ErrorPlatformNotInitialized at once.
//   CloudSaveService::InstallClient(std::make_shared<PlatformCloudSave>());
//   CloudSaveService::ReadSlot("MAIN", onRead);
class CloudSaveService {
public:
    enum class CloudSaveStatus {
        Ok = 0,
        SlotConflict = 1,
        ErrorUnknown = 1000,
        ErrorUnknownSlotId = 1001,
        ErrorSlotLimitExceeded = 1002,
        ErrorNetwork = 1003,
        ErrorPlatformNotInitialized = 1004,
        ErrorUserProfileNotSelected = 1005,
        ErrorInterruptedByProfileSwitch = 1006,
        ErrorSizeLimitExceeded = 1007,
        ErrorIO = 1008,
        ErrorInternal = 1009,
        ErrorValidation = 1010,
    };
    friend constexpr auto EngineEnumNameTable(const CloudSaveStatus*) {
        using S = CloudSaveStatus;
        using Entry = std::pair<S, std::string_view>;
        return std::array{Entry{S::Ok, "Ok"},
                          Entry{S::SlotConflict, "SlotConflict"},
                          Entry{S::ErrorUnknown, "ErrorUnknown"},
                          Entry{S::ErrorUnknownSlotId, "ErrorUnknownSlotId"},
                          Entry{S::ErrorSlotLimitExceeded, "ErrorSlotLimitExceeded"},
                          Entry{S::ErrorNetwork, "ErrorNetwork"},
                          Entry{S::ErrorPlatformNotInitialized, "ErrorPlatformNotInitialized"},
                          Entry{S::ErrorUserProfileNotSelected, "ErrorUserProfileNotSelected"},
                          Entry{S::ErrorInterruptedByProfileSwitch, "ErrorInterruptedByProfileSwitch"},
                          Entry{S::ErrorSizeLimitExceeded, "ErrorSizeLimitExceeded"},
                          Entry{S::ErrorIO, "ErrorIO"},
                          Entry{S::ErrorInternal, "ErrorInternal"},
                          Entry{S::ErrorValidation, "ErrorValidation"}};
    }

    enum class CloudSaveResolution { KeepLocal = 0, KeepRemote = 1 };

    // A slot's content.
    struct SlotInfo {
        std::optional<std::vector<uint8_t>> data;
        std::optional<std::string> serverSyncTimestamp;
    };
    // The two sides of a conflict.
    struct ConflictResolution {
        std::optional<SlotInfo> local;
        std::optional<SlotInfo> remote;
    };
    struct SaveSlotResult {
        CloudSaveStatus status = CloudSaveStatus::ErrorUnknown;
        std::string errorDescription;
        std::optional<ConflictResolution> conflictResolution;
    };
    // On Ok, slotInfo holds the cloud's data; on SlotConflict, conflictResolution holds both sides.
    struct ReadSlotResult {
        CloudSaveStatus status = CloudSaveStatus::ErrorUnknown;
        std::string errorDescription;
        std::optional<SlotInfo> slotInfo;
        std::optional<ConflictResolution> conflictResolution;
    };
    struct ResolveConflictResult {
        CloudSaveStatus status = CloudSaveStatus::ErrorUnknown;
        std::string errorDescription;
    };

    using DOnSaveSlotResult = engine::Delegate<void(const SaveSlotResult& result)>;
    using DOnReadSlotResult = engine::Delegate<void(const ReadSlotResult& result)>;
    using DOnResolveConflictResult = engine::Delegate<void(const ResolveConflictResult& result)>;

    class IClient {
    public:
        virtual ~IClient() = default;
        virtual void SaveSlot(std::string_view slotId, const SlotInfo& slotInfo, DOnSaveSlotResult onResult) = 0;
        virtual void ReadSlot(std::string_view slotId, DOnReadSlotResult onResult) = 0;
        virtual void ResolveConflict(std::string_view slotId, CloudSaveResolution resolution,
                                     DOnResolveConflictResult onResult) = 0;
        // Around a call made from a thread of the client's own: that thread joins and leaves the device's
        // Java VM. Nothing to do where there is none.
        virtual void AttachCurrentThread() {}
        virtual void DetachCurrentThread() {}
    };

    CloudSaveService() = delete;

    // None goes back to answering ErrorPlatformNotInitialized.
    static void InstallClient(std::shared_ptr<IClient> client);
    static std::shared_ptr<IClient> _pClient();

    static void SaveSlot(std::string_view slotId, const SlotInfo& slotInfo, DOnSaveSlotResult onResult);
    static void ReadSlot(std::string_view slotId, DOnReadSlotResult onResult);
    static void ResolveConflict(std::string_view slotId, CloudSaveResolution resolution,
                                DOnResolveConflictResult onResult);
    static void AttachCurrentThread();
    static void DetachCurrentThread();
};

}  // namespace BraskEngine
