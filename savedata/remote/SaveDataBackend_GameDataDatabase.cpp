/*
 * Turns the base's save and load requests into database calls in at most two steps: a search for
 * the user's row, then an upload or download with its id. A remembered row id skips the search.
 * Each request copies the user id at its start, and an answer changes the remembered row only
 * while that user is still current. Asking the base for the current user also clears the row after
 * a change of user, so that question must come before any read of the row id. The caller's
 * callback travels through both steps and is called where the chain ends.
 */
#include "savedata/remote/SaveDataBackend_GameDataDatabase.h"

#include "engine/core/Log.h"

#include <utility>
#include <vector>

namespace BraskEngine::GDDB {

namespace {

void LogError(std::string_view message) {
    engine::Log::Error(std::string(SaveDataBackend_GameDataDatabase::LOG_TAG) + std::string(message));
}

// An empty id counts as no user, just like a missing one.
bool HasUser(const std::optional<std::string>& userId) { return userId && !userId->empty(); }

}  // namespace

// Local caching is on (the `true`), so the base reports a save or load whose remote part failed as
// done with the device copy.
SaveDataBackend_GameDataDatabase::SaveDataBackend_GameDataDatabase(
    std::shared_ptr<IReadOnlySignInService> signInService)
    : SaveDataBackend_RemoteSaveSerializedBase(SAVE_DATA_BACKEND_ID, std::move(signInService), true) {
    // The parameter has been moved into the base and is empty here, so the service is read back
    // through the accessor.
    if (!_pSignInService()) return;
    _onSignInStateChanged = Action([] {});
    _pSignInService()->Add_pOnSignInStateChanged(_onSignInStateChanged);
}

SaveDataBackend_GameDataDatabase::~SaveDataBackend_GameDataDatabase() {
    // This runs before the base's destructor, while the base still holds the service. The stored
    // handler tells the service which subscription to remove.
    if (_pSignInService()) _pSignInService()->Remove_pOnSignInStateChanged(_onSignInStateChanged);
}

void SaveDataBackend_GameDataDatabase::RemoteSaveImpl(const std::string& serializedData,
                                                      DOnRemoteSaveImplResult onResult) {
    UploadData(serializedData, std::move(onResult));
}

void SaveDataBackend_GameDataDatabase::RemoteLoadImpl(DOnRemoteLoadImplResult onResult) {
    DownloadData(std::move(onResult));
}

// The base calls this when the user changes. The id names the previous user's row, and keeping it
// would send the next user's text to that row.
void SaveDataBackend_GameDataDatabase::OnClearCache() { _dataRowId.reset(); }

void SaveDataBackend_GameDataDatabase::RememberDataRowId(const std::optional<std::string>& userId,
                                                         std::optional<int32_t> rowId) {
    // The call may notice a change of user and reset _dataRowId through OnClearCache, so it has to
    // come before the assignment. Example: row 7 found for "u1" after "u2" has become current is
    // ignored, and the next upload for "u2" searches for its own row.
    if (_pCurrentUserId() == userId) _dataRowId = rowId;
}

// ---- Finding the user's row ---------------------------------------------------------------------------

void SaveDataBackend_GameDataDatabase::SearchForDataRowId(const std::optional<std::string>& searchUserId,
                                                          DOnSearchResult onResult) {
    // No user is no error here, unlike in UploadData and DownloadData, which test for it first and
    // answer failure.
    if (!HasUser(searchUserId)) {
        if (onResult) onResult(true, std::nullopt);
        return;
    }
    GameDataDatabaseService::SearchSaveData(
        SAVE_DATA_VERSION, {}, *searchUserId, GDDB_GAME_SUB_SYSTEM, {}, 1, 0,
        [this, alive = std::weak_ptr<const char>(_alive), searchUserId, onResult = std::move(onResult)](
            const std::optional<std::vector<GameDataDatabaseService::Row>>& rows, int32_t, int32_t) {
            // `this` may be gone when the answer comes, so nothing of the backend may be touched
            // before this check.
            if (alive.expired()) return;
            // Null rows mean the search failed, an empty list that it worked and found nothing.
            // Taking the first for the second would make UploadData send the text without a row id
            // although a row may exist.
            if (!rows) {
                LogError("SearchForDataRowId.OnSearchResult: Null rows");
                if (onResult) onResult(false, std::nullopt);
                return;
            }
            if (rows->empty()) {
                RememberDataRowId(searchUserId, std::nullopt);
                if (onResult) onResult(true, std::nullopt);
                return;
            }
            // Only the first row counts. Without an id it cannot be addressed by a later upload or
            // download, so this is a failure and not "no row".
            if (!rows->front()._rowID) {
                LogError("SearchForDataRowId.OnSearchResult: Row id not found");
                if (onResult) onResult(false, std::nullopt);
                return;
            }
            RememberDataRowId(searchUserId, rows->front()._rowID);
            if (onResult) onResult(true, rows->front()._rowID);
        });
}

// ---- Upload -------------------------------------------------------------------------------------------

void SaveDataBackend_GameDataDatabase::UploadData(const std::optional<std::string>& serializedData,
                                                  DOnRemoteSaveImplResult onResult) {
    // A copy, so that later answers are matched with the user who asked and not with whoever is
    // current by then.
    const std::optional<std::string> userId = _pCurrentUserId();
    if (!HasUser(userId)) {
        LogError("UploadData: No user ID");
        if (onResult) onResult(false);
        return;
    }
    if (_dataRowId) {
        Upload(userId, _dataRowId, serializedData, std::move(onResult));
        return;
    }
    // This callback needs no expiry check of its own: SearchForDataRowId calls it either at once
    // or after its own check. It uses the row from the answer, since _dataRowId may be unset or
    // another user's by then.
    SearchForDataRowId(userId, [this, userId, serializedData, onResult = std::move(onResult)](
                                   bool success, std::optional<int32_t> rowId) {
        if (!success) {
            LogError("UploadData.OnSearchResult: Search error");
            if (onResult) onResult(false);
            return;
        }
        // RemoteSaveImpl passes a string, so a null text comes only from a direct call of
        // UploadData. If a row was found, the null goes on to Upload and is sent as an empty
        // string.
        if (!rowId && !serializedData) {
            if (onResult) onResult(true);
            return;
        }
        Upload(userId, rowId, serializedData, onResult);
    });
}

void SaveDataBackend_GameDataDatabase::Upload(const std::optional<std::string>& userId, std::optional<int32_t> rowId,
                                              const std::optional<std::string>& serializedData,
                                              DOnRemoteSaveImplResult onResult) {
    GameDataDatabaseService::UploadSaveData(
        rowId, serializedData.value_or(std::string()), SAVE_DATA_VERSION, GDDB_GAME_SUB_SYSTEM, {},
        [this, alive = std::weak_ptr<const char>(_alive), userId, onResult = std::move(onResult)](bool success,
                                                                                                  int32_t uploadedRow) {
            if (alive.expired()) return;
            if (success) {
                // A negative row in a successful answer means none: 42 is remembered as 42, -1
                // clears the id and the next request searches again. A failed upload leaves the
                // remembered id as it was.
                RememberDataRowId(userId, uploadedRow >= 0 ? std::optional<int32_t>(uploadedRow) : std::nullopt);
            }
            if (onResult) onResult(success);
        });
}

// ---- Download -----------------------------------------------------------------------------------------

void SaveDataBackend_GameDataDatabase::DownloadData(DOnRemoteLoadImplResult onResult) {
    const std::optional<std::string> userId = _pCurrentUserId();
    if (!HasUser(userId)) {
        LogError("DownloadData: No user ID");
        if (onResult) onResult(false, std::nullopt);
        return;
    }
    if (_dataRowId) {
        Download(userId, *_dataRowId, std::move(onResult));
        return;
    }
    SearchForDataRowId(userId,
                       [this, userId, onResult = std::move(onResult)](bool success, std::optional<int32_t> rowId) {
                           if (!success) {
                               LogError("DownloadData.OnSearchResult: Failed to refresh row");
                               if (onResult) onResult(false, std::nullopt);
                               return;
                           }
                           // Success without text makes the base empty its buffer. A failure here
                           // would make it fall back to the device copy instead.
                           if (!rowId) {
                               if (onResult) onResult(true, std::nullopt);  // no save yet
                               return;
                           }
                           Download(userId, *rowId, onResult);
                       });
}

void SaveDataBackend_GameDataDatabase::Download(const std::optional<std::string>& userId, int32_t rowId,
                                                DOnRemoteLoadImplResult onResult) {
    GameDataDatabaseService::DownloadSaveData(
        rowId, [this, alive = std::weak_ptr<const char>(_alive), userId, onResult = std::move(onResult)](
                   bool success, int32_t downloadedRow, const std::optional<std::string>& gameData, int32_t) {
            if (alive.expired()) return;
            if (success) {
                RememberDataRowId(userId, downloadedRow >= 0 ? std::optional<int32_t>(downloadedRow) : std::nullopt);
            }
            // The text is passed on even with a failure; the base's load uses it only when
            // `success` is true.
            if (onResult) onResult(success, gameData);
        });
}

}  // namespace BraskEngine::GDDB
