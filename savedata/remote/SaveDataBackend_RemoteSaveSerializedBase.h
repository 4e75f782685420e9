#pragma once

#include "savedata/backend/ISaveDataBackend.h"
#include "savedata/buffer/SaveDataBuffer.h"

#include "framework/services/IReadOnlySignInService.h"

#include "engine/core/Delegate.h"
#include "utilities/prefs/PlayerPrefsValue.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace BraskEngine::SaveData {

// The base of every backend that keeps a save group's keys somewhere remote as one text: key reads and
// writes touch only an in-memory SaveDataBuffer; a load fetches one text and replaces the buffer from it;
// a save writes the whole buffer as one text. A subclass supplies the transfer (RemoteSaveImpl,
// RemoteLoadImpl), and may answer on any thread: the base takes every answer to the main thread, so that
// its queue, the buffer and the groups' callbacks are only ever used there.
//
// The user: with a sign-in service the signed-in user (none while signed out), else the analytics user
// id. Before every key operation, load and save, and before a finished operation goes on, a change of
// user empties the buffer, sets the device-store copy to null and drops the waiting save, whose callers
// are answered false: one user's text is never sent after another has signed in. So does the waiting load
// of a user who signs out or changes (one asked for while nobody was signed in waits for whoever signs in).
// A load that was started for another user than the current one answers false and leaves the buffer alone.
//
// One remote operation runs at a time. A save asked for while one runs, or while the backend is not
// accessible, waits; only the newest text waits, and the callers of every save it replaces receive its
// result. A save that starts replaces a waiting older text, so that an older text never follows a newer
// one. A load asked for while a load for the same user runs shares its result; one asked for while the
// running load is a previous user's waits and follows it, so that its callers get their own user's text.
// Waiting operations start when the running one finishes, and when the sign-in state changes and the
// backend is accessible.
//
// With local caching the text is also kept in the device store ("SDBRSSLC_" and the backend id made
// safe): a failed save still counts as a local success, and a failed load falls back to that copy.
class SaveDataBackend_RemoteSaveSerializedBase : public ISaveDataBackend, public SaveDataBuffer::ILoadSaveHandler {
public:
    static constexpr std::string_view LOG_TAG = "[SaveDataBackend_RemoteSaveSerializedBase] ";
    static constexpr std::string_view LOCAL_CACHE_KEY_PREFIX = "SDBRSSLC_";

    enum class ELoadSaveOp { NONE = 0, LOAD = 1, SAVE = 2 };
    enum class ELoadSaveResult { FAIL = 0, SUCCESS_LOCAL = 1, SUCCESS_REMOTE = 2 };

    using DOnResult = engine::Delegate<void(ELoadSaveResult result)>;
    using DOnRemoteSaveImplResult = engine::Delegate<void(bool success)>;
    // Success with no text: no save exists yet.
    using DOnRemoteLoadImplResult =
        engine::Delegate<void(bool success, const std::optional<std::string>& serializedData)>;

    SaveDataBackend_RemoteSaveSerializedBase(std::string saveDataBackendId,
                                             std::shared_ptr<IReadOnlySignInService> signInService,
                                             bool doLocalCaching);
    SaveDataBackend_RemoteSaveSerializedBase(const SaveDataBackend_RemoteSaveSerializedBase&) = delete;
    SaveDataBackend_RemoteSaveSerializedBase& operator=(const SaveDataBackend_RemoteSaveSerializedBase&) = delete;
    ~SaveDataBackend_RemoteSaveSerializedBase() override;

    const std::shared_ptr<IReadOnlySignInService>& _pSignInService() const { return _signInService; }
    // After the user check.
    std::optional<std::string> _pCurrentUserId();
    std::optional<std::string> _pLocalCache() { return _localCache._pValue(); }
    void _pLocalCache(const std::optional<std::string>& serialized) { _localCache._pValue(serialized); }
    void LocalSave(const std::string& serialized) { _pLocalCache(serialized); }
    std::optional<std::string> LocalLoad() { return _pLocalCache(); }

    ELoadSaveOp _pCurrentOp() const { return _currOp; }
    bool _pIsRemoteSaveQueued() const { return _isRemoteSaveQueued; }
    bool _pIsRemoteLoadQueued() const { return _isRemoteLoadQueued; }
    SaveDataBuffer& _pSaveDataBuffer() { return _saveDataBuffer; }

    // ---- ISaveDataBackend: each runs the user check first ------------------------------------------

    std::string _pSaveDataBackendId() const override { return _saveDataBackendId; }
    // The sign-in service's state; always without one.
    bool _pIsAccessible() const override;
    // To the sign-in service's event; without one throws engine::NotImplementedError "<id> is always
    // accessible".
    void Add_pOnAccessibleStateChanged(Action handler) override;
    void Remove_pOnAccessibleStateChanged(const Action& handler) override;

    bool HasKey(std::string_view key) override;
    bool GetBool(std::string_view key, bool defaultValue) override;
    int32_t GetInt(std::string_view key, int32_t defaultValue) override;
    int64_t GetLong(std::string_view key, int64_t defaultValue) override;
    uint64_t GetULong(std::string_view key, uint64_t defaultValue) override;
    float GetFloat(std::string_view key, float defaultValue) override;
    double GetDouble(std::string_view key, double defaultValue) override;
    std::optional<std::string> GetString(std::string_view key, const std::optional<std::string>& defaultValue) override;
    void SetBool(std::string_view key, bool value) override;
    void SetInt(std::string_view key, int32_t value) override;
    void SetLong(std::string_view key, int64_t value) override;
    void SetULong(std::string_view key, uint64_t value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetDouble(std::string_view key, double value) override;
    void SetString(std::string_view key, const std::optional<std::string>& value) override;
    void DeleteKey(std::string_view key) override;
    void Load(DOnLoadSaveResult onResult) override;
    void Save(DOnLoadSaveResult onResult) override;

    // ---- SaveDataBuffer::ILoadSaveHandler ----------------------------------------------------------

    // Remote load; the buffer is replaced from the text (emptied for none), or on failure from the local
    // copy when local caching is on. True for SUCCESS_LOCAL and SUCCESS_REMOTE.
    void Load(SaveDataBuffer& buffer, DOnLoadSaveResult onResult) override;
    // The buffer's text now, kept locally when local caching is on, then saved remotely.
    void Save(SaveDataBuffer& buffer, DOnLoadSaveResult onResult) override;

protected:
    // Stores the text remotely; answers onResult once, on any thread.
    virtual void RemoteSaveImpl(const std::string& serializedData, DOnRemoteSaveImplResult onResult) = 0;
    // Fetches the text; answers onResult once, on any thread.
    virtual void RemoteLoadImpl(DOnRemoteLoadImplResult onResult) = 0;
    // Drops whatever the subclass keeps per user.
    virtual void OnClearCache() {}

    // The current user (none while signed out) is compared with the one the buffer holds; a change
    // clears the cache.
    void CheckUser();
    // Runs the remote save or load queue after an operation finished (NONE is a programming error).
    void CheckRemoteLoadSaveQueue(ELoadSaveOp finishedOp);

private:
    using SaveCallbacks = std::vector<DOnRemoteSaveImplResult>;
    using LoadCallbacks = std::vector<DOnRemoteLoadImplResult>;

    std::optional<std::string> CurrentUser() const;
    // The buffer, after the user check.
    SaveDataBuffer& CheckedBuffer() {
        CheckUser();
        return _saveDataBuffer;
    }
    void ClearCache();
    // The callers of the waiting load learn that it failed.
    void DropWaitingLoad();
    void RemoteSave(const std::string& serializedData, DOnRemoteSaveImplResult onResult);
    void RemoteLoad(DOnRemoteLoadImplResult onResult);
    void StartRemoteSave(const std::string& serializedData);
    void StartRemoteLoad();
    void OnRemoteSaveFinished(bool success);
    void OnRemoteLoadFinished(bool success, const std::optional<std::string>& serializedData);
    // Starts the waiting save, else the waiting load, when nothing runs and the backend is accessible.
    void StartWaitingOperations();
    void OnSignInStateChanged();

    std::string _saveDataBackendId;
    std::shared_ptr<IReadOnlySignInService> _signInService;
    std::optional<std::string> _currUserId;
    SaveDataBuffer _saveDataBuffer;
    ELoadSaveOp _currOp = ELoadSaveOp::NONE;
    // The user the running operation was started for.
    std::optional<std::string> _currOpUserId;
    bool _isRemoteLoadQueued = false;
    bool _isRemoteSaveQueued = false;
    std::optional<std::string> _queuedRemoteSaveData;
    // The callers of the running save, and of the waiting one.
    SaveCallbacks _onRemoteSaveResult;
    SaveCallbacks _onQueuedRemoteSaveResult;
    // The callers of the running load, and of the waiting one.
    LoadCallbacks _onRemoteLoadResult;
    LoadCallbacks _onQueuedRemoteLoadResult;
    bool _isLocalCacheEnabled = false;
    PlayerPrefsValue<std::optional<std::string>> _localCache;
    // Outlives no answer: answers that come after the backend is gone are dropped.
    std::shared_ptr<const char> _life = std::make_shared<const char>('\0');
    Action _onSignInStateChanged;
};

}  // namespace BraskEngine::SaveData
