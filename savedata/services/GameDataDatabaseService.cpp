/*
 * Passes uploads, searches and downloads of save data to the installed client, or answers the
 * callback at once with failure values when there is none. The client pointer has no lock here, so
 * installing a client must not overlap with another call. A reset registered with RunStatics drops
 * the client.
 */
#include "savedata/services/GameDataDatabaseService.h"

#include "framework/startup/RunStatics.h"

#include <utility>

namespace BraskEngine {

namespace {

std::shared_ptr<GameDataDatabaseService::IClient>& Client() {
    static std::shared_ptr<GameDataDatabaseService::IClient> client;
    return client;
}

void ResetClient() { Client().reset(); }

[[maybe_unused]] const bool RESET_REGISTERED = (RunStatics::Register(&ResetClient), true);

}  // namespace

void GameDataDatabaseService::InstallClient(std::shared_ptr<IClient> client) { Client() = std::move(client); }

void GameDataDatabaseService::UploadSaveData(std::optional<int32_t> updateSaveDataRowId, std::string_view saveData,
                                             int32_t saveDataVersion, std::string_view subSystemID,
                                             std::string_view tag, DOnUploadResult onResult) {
    // The local copy keeps the client alive for the whole call, even if something the call
    // triggers installs another one.
    if (const std::shared_ptr<IClient> client = Client()) {
        client->UploadSaveData(updateSaveDataRowId, saveData, saveDataVersion, subSystemID, tag, std::move(onResult));
    } else if (onResult) {
        onResult(false, INVALID_ROW_ID);
    }
}

void GameDataDatabaseService::SearchSaveData(int32_t saveDataVersion, std::string_view deviceID,
                                             std::string_view userID, std::string_view subSystemID,
                                             std::string_view tag, int32_t resultsPerPage, int32_t pageIdx,
                                             DOnSearchResult onResult) {
    if (const std::shared_ptr<IClient> client = Client()) {
        client->SearchSaveData(saveDataVersion, deviceID, userID, subSystemID, tag, resultsPerPage, pageIdx,
                               std::move(onResult));
    } else if (onResult) {
        // The requested page index is handed back with 0 pages. The absent list marks a failure,
        // which a present but empty list would not.
        onResult(std::nullopt, pageIdx, 0);
    }
}

void GameDataDatabaseService::DownloadSaveData(int32_t saveDataRowId, DOnDownloadResult onResult) {
    if (const std::shared_ptr<IClient> client = Client()) {
        client->DownloadSaveData(saveDataRowId, std::move(onResult));
    } else if (onResult) {
        // The row id is handed back unchanged, so the callback can tell which request failed.
        onResult(false, saveDataRowId, std::nullopt, NO_SAVE_DATA_VERSION);
    }
}

}  // namespace BraskEngine
