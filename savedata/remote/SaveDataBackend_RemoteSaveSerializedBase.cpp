/*
 * Keeps all keys in one buffer, moves its serialised text to and from a remote store through two
 * virtual calls, and can keep a copy on the device. One remote operation runs at a time; requests
 * that cannot start wait, with a single waiting text for saves and a list of callbacks for loads.
 * Each finished operation and each sign-in change first checks the user and then starts what still
 * waits. Buffer, device copy and waiting save belong to one user and are dropped when the user
 * changes. The state has no lock: remote answers and the backend's own sign-in handler come in
 * through OnMainThread.
 */
#include "savedata/remote/SaveDataBackend_RemoteSaveSerializedBase.h"

#include "savedata/backend/OnMainThread.h"
#include "savedata/services/AnalyticsUserId.h"

#include "utilities/collections/Utils.h"

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/runtime/DeviceStore.h"

#include <utility>

namespace BraskEngine::SaveData {

namespace {

// The default is ignored: the result is whatever the device store returns for the key.
std::optional<std::string> ReadLocalCache(std::string_view key, const std::optional<std::string>& /*defaultValue*/) {
    return engine::DeviceStore::GetString(key);
}

// The device store holds no null: a null copy is no key.
void WriteLocalCache(std::string_view key, const std::optional<std::string>& value) {
    if (value) {
        engine::DeviceStore::SetString(key, *value);
    } else {
        engine::DeviceStore::DeleteKey(key);
    }
}

// The list is taken by value, and callers empty their member with std::exchange. A callback may
// therefore start a new load or save, which appends to the member list, without disturbing this
// loop.
template <class Callbacks, class... Args>
void Answer(Callbacks callbacks, const Args&... args) {
    for (const auto& callback : callbacks) {
        if (callback) callback(args...);
    }
}

}  // namespace

// Members are initialised in the order the class declares them, so _saveDataBackendId must be
// declared before the buffer and the cache that read it. The parameter itself is already moved
// from. The cache key holds the backend id but no user id, which is why the copy must be deleted
// when the user changes.
SaveDataBackend_RemoteSaveSerializedBase::SaveDataBackend_RemoteSaveSerializedBase(
    std::string saveDataBackendId, std::shared_ptr<IReadOnlySignInService> signInService, bool doLocalCaching)
    : _saveDataBackendId(std::move(saveDataBackendId)),
      _signInService(std::move(signInService)),
      _saveDataBuffer(_saveDataBackendId, this),
      _isLocalCacheEnabled(doLocalCaching),
      _localCache(
          std::string(LOCAL_CACHE_KEY_PREFIX) + Utils::MakeSafeIDStr(_saveDataBackendId),
          [](std::string_view key, const std::optional<std::string>& defaultValue) {
              return ReadLocalCache(key, defaultValue);
          },
          [](std::string_view key, const std::optional<std::string>& value) { WriteLocalCache(key, value); },
          std::optional<std::string>(), true) {
    if (!_signInService) return;
    // The wrapped handler is kept in a member because the destructor needs the same one to
    // unsubscribe.
    _onSignInStateChanged = OnMainThread(Action(this, &SaveDataBackend_RemoteSaveSerializedBase::OnSignInStateChanged),
                                         std::weak_ptr<const void>(_life));
    _signInService->Add_pOnSignInStateChanged(_onSignInStateChanged);
}

SaveDataBackend_RemoteSaveSerializedBase::~SaveDataBackend_RemoteSaveSerializedBase() {
    if (_signInService) _signInService->Remove_pOnSignInStateChanged(_onSignInStateChanged);
}

// ---- The user ---------------------------------------------------------------------------------------

std::optional<std::string> SaveDataBackend_RemoteSaveSerializedBase::CurrentUser() const {
    // Without a sign-in service the analytics user id is the user. With one, an id counts only
    // while signed in, so signing out is a change of user to none.
    if (!_signInService) return AnalyticsUserId::_pUserID();
    return _signInService->_pIsSignedIn() ? _signInService->_pUserId() : std::nullopt;
}

// The new user is stored before anything is cleared: the callbacks and OnClearCache may ask for
// the current user again, and that nested check must find nothing left to do. Example: from none
// to "u1" the cache is cleared but a waiting load stays; from "u1" to "u2", or to none, the
// waiting load fails as well.
void SaveDataBackend_RemoteSaveSerializedBase::CheckUser() {
    std::optional<std::string> user = CurrentUser();
    if (user == _currUserId) return;
    const bool wasSignedIn = std::exchange(_currUserId, std::move(user)).has_value();
    ClearCache();
    // A load asked for while signed out is the first user's; one asked for by a user is no other's.
    if (wasSignedIn) DropWaitingLoad();
}

void SaveDataBackend_RemoteSaveSerializedBase::DropWaitingLoad() {
    if (!_isRemoteLoadQueued) return;
    engine::Log::Warning(std::string(LOG_TAG) + _saveDataBackendId +
                         ": The user changed; the waiting load of the previous user fails");
    // The flag is reset and the list emptied before the callbacks run, so a load requested by one
    // of them is queued anew and not lost.
    _isRemoteLoadQueued = false;
    Answer(std::exchange(_onQueuedRemoteLoadResult, {}), false, std::optional<std::string>());
}

// GCC 12 at -O3 takes the empty text of an empty optional inside the cache's optional for uninitialised.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
void SaveDataBackend_RemoteSaveSerializedBase::ClearCache() {
    _saveDataBuffer.Clear();
    // Writing null deletes the key in the device store, so the next user cannot fall back to this
    // user's text.
    _localCache._pValue(std::nullopt);
    if (_isRemoteSaveQueued) {
        engine::Log::Warning(std::string(LOG_TAG) + _saveDataBackendId +
                             ": The user changed; the waiting save of the previous user is dropped");
        // The flag and the text are reset together, before the callbacks run: a set flag promises
        // a text, and the code that starts a waiting save dereferences it without a test.
        _isRemoteSaveQueued = false;
        _queuedRemoteSaveData.reset();
        Answer(std::exchange(_onQueuedRemoteSaveResult, {}), false);
    }
    // Lets the derived backend forget what it remembers about the previous user, such as a row id.
    OnClearCache();
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

// Not a plain getter: it may clear the caches and answer waiting callbacks first. Derived backends
// can rely on OnClearCache having run before they see a new id.
std::optional<std::string> SaveDataBackend_RemoteSaveSerializedBase::_pCurrentUserId() {
    CheckUser();
    return _currUserId;
}

// ---- ISaveDataBackend -------------------------------------------------------------------------------

bool SaveDataBackend_RemoteSaveSerializedBase::_pIsAccessible() const {
    // Without a sign-in service the backend is accessible at all times.
    return !_signInService || _signInService->_pIsSignedIn();
}

// Without a service the state cannot change and there is no event to attach to, so this throws.
// The handler goes straight to the service and is not wrapped in OnMainThread like the backend's
// own one.
void SaveDataBackend_RemoteSaveSerializedBase::Add_pOnAccessibleStateChanged(Action handler) {
    if (!_signInService) throw engine::NotImplementedError(_saveDataBackendId + " is always accessible");
    _signInService->Add_pOnSignInStateChanged(std::move(handler));
}

void SaveDataBackend_RemoteSaveSerializedBase::Remove_pOnAccessibleStateChanged(const Action& handler) {
    if (!_signInService) throw engine::NotImplementedError(_saveDataBackendId + " is always accessible");
    _signInService->Remove_pOnSignInStateChanged(handler);
}

// The key accessors, like Load and Save below, reach the buffer through CheckedBuffer() and not
// through _saveDataBuffer directly.
bool SaveDataBackend_RemoteSaveSerializedBase::HasKey(std::string_view key) { return CheckedBuffer().HasKey(key); }
bool SaveDataBackend_RemoteSaveSerializedBase::GetBool(std::string_view key, bool defaultValue) {
    return CheckedBuffer().GetBool(key, defaultValue);
}
int32_t SaveDataBackend_RemoteSaveSerializedBase::GetInt(std::string_view key, int32_t defaultValue) {
    return CheckedBuffer().GetInt(key, defaultValue);
}
int64_t SaveDataBackend_RemoteSaveSerializedBase::GetLong(std::string_view key, int64_t defaultValue) {
    return CheckedBuffer().GetLong(key, defaultValue);
}
uint64_t SaveDataBackend_RemoteSaveSerializedBase::GetULong(std::string_view key, uint64_t defaultValue) {
    return CheckedBuffer().GetULong(key, defaultValue);
}
float SaveDataBackend_RemoteSaveSerializedBase::GetFloat(std::string_view key, float defaultValue) {
    return CheckedBuffer().GetFloat(key, defaultValue);
}
double SaveDataBackend_RemoteSaveSerializedBase::GetDouble(std::string_view key, double defaultValue) {
    return CheckedBuffer().GetDouble(key, defaultValue);
}
std::optional<std::string> SaveDataBackend_RemoteSaveSerializedBase::GetString(
    std::string_view key, const std::optional<std::string>& defaultValue) {
    return CheckedBuffer().GetString(key, defaultValue);
}
void SaveDataBackend_RemoteSaveSerializedBase::SetBool(std::string_view key, bool value) {
    CheckedBuffer().SetBool(key, value);
}
void SaveDataBackend_RemoteSaveSerializedBase::SetInt(std::string_view key, int32_t value) {
    CheckedBuffer().SetInt(key, value);
}
void SaveDataBackend_RemoteSaveSerializedBase::SetLong(std::string_view key, int64_t value) {
    CheckedBuffer().SetLong(key, value);
}
void SaveDataBackend_RemoteSaveSerializedBase::SetULong(std::string_view key, uint64_t value) {
    CheckedBuffer().SetULong(key, value);
}
void SaveDataBackend_RemoteSaveSerializedBase::SetFloat(std::string_view key, float value) {
    CheckedBuffer().SetFloat(key, value);
}
void SaveDataBackend_RemoteSaveSerializedBase::SetDouble(std::string_view key, double value) {
    CheckedBuffer().SetDouble(key, value);
}
void SaveDataBackend_RemoteSaveSerializedBase::SetString(std::string_view key,
                                                         const std::optional<std::string>& value) {
    CheckedBuffer().SetString(key, value);
}
void SaveDataBackend_RemoteSaveSerializedBase::DeleteKey(std::string_view key) { CheckedBuffer().DeleteKey(key); }

void SaveDataBackend_RemoteSaveSerializedBase::Load(DOnLoadSaveResult onResult) {
    CheckedBuffer().Load(std::move(onResult));
}
void SaveDataBackend_RemoteSaveSerializedBase::Save(DOnLoadSaveResult onResult) {
    CheckedBuffer().Save(std::move(onResult));
}

// ---- The buffer's load and save ---------------------------------------------------------------------

void SaveDataBackend_RemoteSaveSerializedBase::Load(SaveDataBuffer& buffer, DOnLoadSaveResult onResult) {
    std::optional<std::string> localText = _isLocalCacheEnabled ? _localCache._pValue() : std::nullopt;
    // The buffer is captured by reference and must outlive the load. `user` records who asked, for
    // the comparison when the answer arrives.
    RemoteLoad([this, &buffer, user = _currUserId, localText = std::move(localText), onResult = std::move(onResult)](
                   bool success, const std::optional<std::string>& serializedData) {
        // After a change of user the copy read at the start is the previous user's: the current one is used.
        const std::optional<std::string> fallback = user == _currUserId ? localText : _pLocalCache();
        const std::optional<std::string>& text = success ? serializedData : fallback;
        // A successful load without text clears the buffer. A failed one uses the device copy, or
        // clears the buffer if there is no copy. With caching off, a failed load leaves the buffer
        // untouched.
        if (success || _isLocalCacheEnabled) {
            if (text) {
                buffer.Deserialize(*text);
            } else {
                buffer.Clear();
            }
        }
        // With caching on, the caller is told true even when the remote load failed, because the
        // local copy counts as a success. With caching off, the same failure gives false. Save
        // below follows the same rule.
        const ELoadSaveResult result = success                ? ELoadSaveResult::SUCCESS_REMOTE
                                       : _isLocalCacheEnabled ? ELoadSaveResult::SUCCESS_LOCAL
                                                              : ELoadSaveResult::FAIL;
        if (onResult) onResult(result != ELoadSaveResult::FAIL);
    });
}

void SaveDataBackend_RemoteSaveSerializedBase::Save(SaveDataBuffer& buffer, DOnLoadSaveResult onResult) {
    std::string serialized = buffer.Serialize();
    // The device copy is written before the remote save starts, so it holds the new text even if
    // that save has to wait or fails.
    if (_isLocalCacheEnabled) _localCache._pValue(serialized);
    RemoteSave(serialized, [this, onResult = std::move(onResult)](bool success) {
        const ELoadSaveResult result = success                ? ELoadSaveResult::SUCCESS_REMOTE
                                       : _isLocalCacheEnabled ? ELoadSaveResult::SUCCESS_LOCAL
                                                              : ELoadSaveResult::FAIL;
        if (onResult) onResult(result != ELoadSaveResult::FAIL);
    });
}

// ---- The remote queue -------------------------------------------------------------------------------

void SaveDataBackend_RemoteSaveSerializedBase::RemoteSave(const std::string& serializedData,
                                                          DOnRemoteSaveImplResult onResult) {
    // Only the newest text waits, while the callbacks add up. Example: A is being saved when B and
    // then C arrive; C replaces B, and both callers wait for the result of C.
    if (!_pIsAccessible() || _currOp != ELoadSaveOp::NONE) {
        _isRemoteSaveQueued = true;
        _queuedRemoteSaveData = serializedData;
        _onQueuedRemoteSaveResult.push_back(std::move(onResult));
        return;
    }
    // An older text still waiting is replaced by this newer one: its callers receive this save's result.
    _isRemoteSaveQueued = false;
    _queuedRemoteSaveData.reset();
    for (DOnRemoteSaveImplResult& waiting : _onQueuedRemoteSaveResult)
        _onRemoteSaveResult.push_back(std::move(waiting));
    _onQueuedRemoteSaveResult.clear();
    _onRemoteSaveResult.push_back(std::move(onResult));
    StartRemoteSave(serializedData);
}

// A load shares the running one only when that one reads the current user's text: the read of a previous
// user ends in a failure, and the current user's load follows it.
void SaveDataBackend_RemoteSaveSerializedBase::RemoteLoad(DOnRemoteLoadImplResult onResult) {
    if (_pIsAccessible() && _currOp == ELoadSaveOp::LOAD && _currOpUserId == _currUserId) {
        _onRemoteLoadResult.push_back(std::move(onResult));
        return;
    }
    // The callback joins the waiting list even if the load can start at once, because
    // StartRemoteLoad moves that whole list over. Callers already waiting are thus served by the
    // same read.
    _onQueuedRemoteLoadResult.push_back(std::move(onResult));
    if (_pIsAccessible() && _currOp == ELoadSaveOp::NONE) {
        StartRemoteLoad();
        return;
    }
    if (_currOp == ELoadSaveOp::LOAD && !_isRemoteLoadQueued) {
        engine::Log::Info(std::string(LOG_TAG) + _saveDataBackendId +
                          ": The running load is the previous user's; the current user's load follows it");
    }
    _isRemoteLoadQueued = true;
}

void SaveDataBackend_RemoteSaveSerializedBase::StartRemoteSave(const std::string& serializedData) {
    // The operation and its user are recorded before the virtual call, because an implementation
    // may answer before it returns, for instance when it finds no user id.
    _currOp = ELoadSaveOp::SAVE;
    _currOpUserId = _currUserId;
    RemoteSaveImpl(
        serializedData,
        OnMainThread(DOnRemoteSaveImplResult(this, &SaveDataBackend_RemoteSaveSerializedBase::OnRemoteSaveFinished),
                     std::weak_ptr<const void>(_life)));
}

void SaveDataBackend_RemoteSaveSerializedBase::StartRemoteLoad() {
    _isRemoteLoadQueued = false;
    // The callbacks are moved before the read starts, so that an early answer already finds them
    // in the running list.
    for (DOnRemoteLoadImplResult& waiting : _onQueuedRemoteLoadResult)
        _onRemoteLoadResult.push_back(std::move(waiting));
    _onQueuedRemoteLoadResult.clear();
    _currOp = ELoadSaveOp::LOAD;
    _currOpUserId = _currUserId;
    RemoteLoadImpl(
        OnMainThread(DOnRemoteLoadImplResult(this, &SaveDataBackend_RemoteSaveSerializedBase::OnRemoteLoadFinished),
                     std::weak_ptr<const void>(_life)));
}

void SaveDataBackend_RemoteSaveSerializedBase::OnRemoteSaveFinished(bool success) {
    // The operation counts as finished before any callback runs, so a callback can start the next
    // one directly.
    _currOp = ELoadSaveOp::NONE;
    CheckUser();  // a change of user meanwhile drops the waiting save
    // The result of the finished save is not reported while a newer text waits. Continuing the
    // example, when A finishes, the callers of A, B and C all receive the result of C.
    if (_isRemoteSaveQueued) {
        // The callers of the finished save receive the result of the newer text that waited.
        SaveCallbacks callbacks = std::exchange(_onRemoteSaveResult, {});
        for (DOnRemoteSaveImplResult& waiting : _onQueuedRemoteSaveResult) callbacks.push_back(std::move(waiting));
        _onQueuedRemoteSaveResult.clear();
        if (_pIsAccessible()) {
            _onRemoteSaveResult = std::move(callbacks);
            _isRemoteSaveQueued = false;
            // The exchange empties the member first, and the temporary keeps the text alive until
            // the call returns. A save queued during the call is therefore not overwritten.
            StartRemoteSave(*std::exchange(_queuedRemoteSaveData, std::nullopt));
        } else {
            // Flag and text stay set here, so the merged callers go on waiting together with that
            // text.
            _onQueuedRemoteSaveResult = std::move(callbacks);
        }
        return;
    }
    Answer(std::exchange(_onRemoteSaveResult, {}), success);
    CheckRemoteLoadSaveQueue(ELoadSaveOp::SAVE);
}

void SaveDataBackend_RemoteSaveSerializedBase::OnRemoteLoadFinished(bool success,
                                                                    const std::optional<std::string>& serializedData) {
    _currOp = ELoadSaveOp::NONE;
    CheckUser();
    // _currOpUserId is the user at the start of the load, and CheckUser has just refreshed the
    // other side. A text read for "u1" that arrives under "u2" is answered as a failure without
    // text, while a switch to "u2" and back to "u1" passes.
    if (_currOpUserId != _currUserId) {
        engine::Log::Warning(std::string(LOG_TAG) + _saveDataBackendId +
                             ": The user changed during a load; its text is not used");
        Answer(std::exchange(_onRemoteLoadResult, {}), false, std::optional<std::string>());
    } else {
        Answer(std::exchange(_onRemoteLoadResult, {}), success, serializedData);
    }
    CheckRemoteLoadSaveQueue(ELoadSaveOp::LOAD);
}

void SaveDataBackend_RemoteSaveSerializedBase::CheckRemoteLoadSaveQueue(ELoadSaveOp finishedOp) {
    // The argument is only checked, not used to choose what runs next; that depends on the waiting
    // flags alone.
    if (finishedOp == ELoadSaveOp::NONE) {
        engine::Log::Error(std::string(LOG_TAG) + "CheckRemoteLoadSaveQueue: Must be either load or save!");
        return;
    }
    StartWaitingOperations();
}

void SaveDataBackend_RemoteSaveSerializedBase::StartWaitingOperations() {
    // A callback answered just before may already have started an operation, and then the waiting
    // ones stay queued until it ends.
    if (_currOp != ELoadSaveOp::NONE || !_pIsAccessible()) return;
    // A waiting save goes before a waiting load. In the other order the load would fetch the
    // remote text from before that save and put it into the buffer.
    if (_isRemoteSaveQueued) {
        _isRemoteSaveQueued = false;
        _onRemoteSaveResult = std::exchange(_onQueuedRemoteSaveResult, {});
        StartRemoteSave(*std::exchange(_queuedRemoteSaveData, std::nullopt));
    } else if (_isRemoteLoadQueued) {
        StartRemoteLoad();
    }
}

void SaveDataBackend_RemoteSaveSerializedBase::OnSignInStateChanged() {
    // The check must come first: it drops what the previous user left waiting, which would
    // otherwise be started under the new user.
    CheckUser();
    StartWaitingOperations();
}

}  // namespace BraskEngine::SaveData
