/*
 * Forwards each cloud save call to the one installed client, which is held in a shared pointer
 * behind a mutex. A call copies that pointer under the lock and then runs the client without the
 * lock, so another thread can install or clear a client meanwhile. Without a client, the slot
 * calls answer their callback before they return, on the caller's own thread, and the thread calls
 * do nothing.
 */
#include "savedata/services/CloudSaveService.h"

#include "framework/startup/RunStatics.h"

#include <mutex>

namespace BraskEngine {

namespace {

// Read from the platform's threads too (attach and detach around a conflict's settlement).
std::mutex& ClientMutex() {
    static std::mutex mutex;
    return mutex;
}

std::shared_ptr<CloudSaveService::IClient>& Client() {
    static std::shared_ptr<CloudSaveService::IClient> client;
    return client;
}

// Goes through InstallClient() so that the reset takes the same lock as the readers.
void ResetClient() { CloudSaveService::InstallClient(nullptr); }

[[maybe_unused]] const bool RESET_REGISTERED = (RunStatics::Register(&ResetClient), true);

constexpr CloudSaveService::CloudSaveStatus NOT_INITIALIZED =
    CloudSaveService::CloudSaveStatus::ErrorPlatformNotInitialized;

}  // namespace

void CloudSaveService::InstallClient(std::shared_ptr<IClient> client) {
    const std::scoped_lock lock(ClientMutex());
    Client() = std::move(client);
}

std::shared_ptr<CloudSaveService::IClient> CloudSaveService::_pClient() {
    const std::scoped_lock lock(ClientMutex());
    // The copy is made before the lock is released. It keeps the client alive until the caller has
    // finished with it, even if InstallClient() replaces it in between.
    return Client();
}

void CloudSaveService::SaveSlot(std::string_view slotId, const SlotInfo& slotInfo, DOnSaveSlotResult onResult) {
    if (const std::shared_ptr<IClient> client = _pClient()) {
        client->SaveSlot(slotId, slotInfo, std::move(onResult));
    } else if (onResult) {
        onResult({NOT_INITIALIZED, "No cloud save", std::nullopt});
    }
}

void CloudSaveService::ReadSlot(std::string_view slotId, DOnReadSlotResult onResult) {
    if (const std::shared_ptr<IClient> client = _pClient()) {
        client->ReadSlot(slotId, std::move(onResult));
    } else if (onResult) {
        onResult({NOT_INITIALIZED, "No cloud save", std::nullopt, std::nullopt});
    }
}

void CloudSaveService::ResolveConflict(std::string_view slotId, CloudSaveResolution resolution,
                                       DOnResolveConflictResult onResult) {
    if (const std::shared_ptr<IClient> client = _pClient()) {
        client->ResolveConflict(slotId, resolution, std::move(onResult));
    } else if (onResult) {
        onResult({NOT_INITIALIZED, "No cloud save"});
    }
}

void CloudSaveService::AttachCurrentThread() {
    if (const std::shared_ptr<IClient> client = _pClient()) client->AttachCurrentThread();
}

void CloudSaveService::DetachCurrentThread() {
    if (const std::shared_ptr<IClient> client = _pClient()) client->DetachCurrentThread();
}

}  // namespace BraskEngine
