#pragma once

#include "platform/cloudsave/CloudSaveTypes.h"

#include "engine/runtime/JavaBridge.h"

namespace Kavenor {

// The cloud save on the device: each request makes a completion handle and a callback proxy holding it,
// calls the Java SDK and returns the task at once; the platform completes it on its thread.
class KavenorAndroidCloudSaveApi final : public ICloudSave {
public:
    explicit KavenorAndroidCloudSaveApi(engine::JavaObject kvgSdk) : _kvgSdk(std::move(kvgSdk)) {}

    Task<KavenorCloudSave::GetSlotIdsResult> GetSlotIds() override;
    Task<KavenorCloudSave::SaveSlotResult> SaveSlot(const std::string& slotId,
                                                    const KavenorCloudSave::SlotInfo& slotInfo) override;
    Task<KavenorCloudSave::ReadSlotResult> ReadSlot(const std::string& slotId) override;
    Task<KavenorCloudSave::DeleteSlotResult> DeleteSlot(const std::string& slotId) override;
    Task<KavenorCloudSave::ResolveConflictResult> ResolveConflict(
        const std::string& slotId, KavenorCloudSave::CloudSaveResolution resolution) override;

private:
    engine::JavaObject _kvgSdk;
};

// The proxy of "com.kavenor.halvo.api.cloudsave.CloudSaveCallback": decodes the platform's answer
// (status, description, the local and remote copies with their Base64 data) and hands it to the request's
// kind. A null answer, or one that cannot be read, is ErrorUnknown; the task completes once either way.
// Logs name the status and each copy's size, never its content.
class KavenorAndroidCloudSaveCallback : public engine::JavaProxy {
public:
    static constexpr int TEST_LOG_PAYLOAD_LEN = 100;

    KavenorAndroidCloudSaveCallback() : JavaProxy("com.kavenor.halvo.api.cloudsave.CloudSaveCallback") {}
    engine::JavaValue Invoke(std::string_view method, std::span<const engine::JavaValue> arguments) final;
    void onResult(const engine::JavaObject& result);

    using Bytes = std::optional<std::vector<uint8_t>>;
    // The text of a Java object through its toString(); none for null.
    static Text ToString(const engine::JavaObject& object);
    // A Base64 text decoded into bytes, or into UTF-8 text (a malformed sequence becomes U+FFFD); none for
    // none, and for a text that is not Base64 (with a warning naming its size).
    static Bytes DecodeBase64(const Text& base64);
    static Text DecodeBase64Text(const Text& base64);

protected:
    virtual void OnDecodedResult(KavenorCloudSave::CloudSaveStatus status, const std::string& errorDescription,
                                 const Bytes& localData, const Text& localTimestamp, const Bytes& remoteData,
                                 const Text& remoteTimestamp) = 0;
    static KavenorCloudSave::ConflictResolution Conflict(const Bytes& localData, const Text& localTimestamp,
                                                         const Bytes& remoteData, const Text& remoteTimestamp);
};

template <class Result>
class KavenorAndroidCloudSaveResultCallback : public KavenorAndroidCloudSaveCallback {
public:
    explicit KavenorAndroidCloudSaveResultCallback(TaskCompletionSource<Result> source) : tcs(std::move(source)) {}

protected:
    TaskCompletionSource<Result> tcs;
};

class KavenorAndroidSaveSlotCallback final
    : public KavenorAndroidCloudSaveResultCallback<KavenorCloudSave::SaveSlotResult> {
    using KavenorAndroidCloudSaveResultCallback::KavenorAndroidCloudSaveResultCallback;
    void OnDecodedResult(KavenorCloudSave::CloudSaveStatus status, const std::string& errorDescription,
                         const Bytes& localData, const Text& localTimestamp, const Bytes& remoteData,
                         const Text& remoteTimestamp) override;
};

class KavenorAndroidReadSlotCallback final
    : public KavenorAndroidCloudSaveResultCallback<KavenorCloudSave::ReadSlotResult> {
    using KavenorAndroidCloudSaveResultCallback::KavenorAndroidCloudSaveResultCallback;
    void OnDecodedResult(KavenorCloudSave::CloudSaveStatus status, const std::string& errorDescription,
                         const Bytes& localData, const Text& localTimestamp, const Bytes& remoteData,
                         const Text& remoteTimestamp) override;
};

class KavenorAndroidDeleteSlotCallback final
    : public KavenorAndroidCloudSaveResultCallback<KavenorCloudSave::DeleteSlotResult> {
    using KavenorAndroidCloudSaveResultCallback::KavenorAndroidCloudSaveResultCallback;
    void OnDecodedResult(KavenorCloudSave::CloudSaveStatus status, const std::string& errorDescription,
                         const Bytes& localData, const Text& localTimestamp, const Bytes& remoteData,
                         const Text& remoteTimestamp) override;
};

class KavenorAndroidResolveConflictCallback final
    : public KavenorAndroidCloudSaveResultCallback<KavenorCloudSave::ResolveConflictResult> {
    using KavenorAndroidCloudSaveResultCallback::KavenorAndroidCloudSaveResultCallback;
    void OnDecodedResult(KavenorCloudSave::CloudSaveStatus status, const std::string& errorDescription,
                         const Bytes& localData, const Text& localTimestamp, const Bytes& remoteData,
                         const Text& remoteTimestamp) override;
};

// The proxy of "com.kavenor.halvo.api.cloudsave.GetSlotIdsCallback".
class KavenorAndroidGetSlotIdsCallback final : public engine::JavaProxy {
public:
    explicit KavenorAndroidGetSlotIdsCallback(TaskCompletionSource<KavenorCloudSave::GetSlotIdsResult> source)
        : JavaProxy("com.kavenor.halvo.api.cloudsave.GetSlotIdsCallback"), tcs(std::move(source)) {}
    engine::JavaValue Invoke(std::string_view method, std::span<const engine::JavaValue> arguments) override;

private:
    TaskCompletionSource<KavenorCloudSave::GetSlotIdsResult> tcs;
};

}  // namespace Kavenor
