/*
 * Sends the group's text to the game data service, searches the saves stored there and applies a
 * downloaded one to the group. Upload and download rest on Serialize and Deserialize, and the
 * callbacks go through OnMainThread with `_life`.
 */
#include "savedata/group/SaveDataGroup.h"

#include "savedata/backend/OnMainThread.h"

namespace BraskEngine::SaveData {

namespace {

// Uploads carry this number and searches ask for it, so after a change searches no longer ask for
// the number that earlier uploads carry.
constexpr int32_t SAVE_DATA_VERSION = 1;

}  // namespace

// The text is taken at the call, so later writes are not in it. `onComplete` runs whatever the
// result and can't tell success from failure.
void SaveDataGroup::UploadToServer(std::string_view tag, DOnComplete onComplete) {
    const GameDataDatabaseService::DOnUploadResult onResult([onComplete = std::move(onComplete)](bool, int32_t) {
        if (onComplete) onComplete();
    });
    GameDataDatabaseService::UploadSaveData(std::nullopt, Serialize(), SAVE_DATA_VERSION, GDDB_GAME_SUB_SYSTEM, tag,
                                            OnMainThread(onResult, _life));
}

void SaveDataGroup::SearchServer(std::string_view deviceID, std::string_view userID, std::string_view tag,
                                 int32_t resultsPerPage, int32_t pageIdx,
                                 GameDataDatabaseService::DOnSearchResult onResult) {
    GameDataDatabaseService::SearchSaveData(SAVE_DATA_VERSION, deviceID, userID, GDDB_GAME_SUB_SYSTEM, tag,
                                            resultsPerPage, pageIdx, OnMainThread(std::move(onResult), _life));
}

void SaveDataGroup::DownloadFromServer(int32_t saveDataId, DOnComplete onComplete) {
    const GameDataDatabaseService::DOnDownloadResult onResult(
        [this, onComplete = std::move(onComplete)](bool, int32_t, const std::optional<std::string>& gameData, int32_t) {
            // Null or empty text leaves the group as it is; other text is applied before
            // `onComplete` runs, so the callback sees the new values.
            if (gameData && !gameData->empty()) Deserialize(*gameData);
            if (onComplete) onComplete();
        });
    GameDataDatabaseService::DownloadSaveData(saveDataId, OnMainThread(onResult, _life));
}

}  // namespace BraskEngine::SaveData
