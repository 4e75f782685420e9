#pragma once

#include "engine/core/Delegate.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace BraskEngine {

// The game-data database client's save-data calls, as the save data uses them (the sharing of a group's
// text for testing). The online services' client installs itself; without one every call answers
// failure at once: an upload (false, -1), a search no rows, a download (false, the row id, no text, -1).
//   GameDataDatabaseService::InstallClient(std::make_shared<MyClient>());
//   GameDataDatabaseService::DownloadSaveData(rowId, onResult);
class GameDataDatabaseService {
public:
    static constexpr int32_t INVALID_ROW_ID = -1;
    // A download that carries no version.
    static constexpr int32_t NO_SAVE_DATA_VERSION = -1;

    // One row of a search's answer.
    struct Row {
        std::optional<int32_t> _rowID;
    };

    using DOnUploadResult = engine::Delegate<void(bool success, int32_t rowId)>;
    // No rows when the search failed.
    using DOnSearchResult =
        engine::Delegate<void(const std::optional<std::vector<Row>>& rows, int32_t pageIdx, int32_t totalPageCount)>;
    using DOnDownloadResult = engine::Delegate<void(
        bool success, int32_t rowId, const std::optional<std::string>& gameData, int32_t saveDataVersion)>;

    class IClient {
    public:
        virtual ~IClient() = default;
        // A new row when no row id is given, else an update of that row.
        virtual void UploadSaveData(std::optional<int32_t> updateSaveDataRowId, std::string_view saveData,
                                    int32_t saveDataVersion, std::string_view subSystemID, std::string_view tag,
                                    DOnUploadResult onResult) = 0;
        // A negative version and empty texts are left out of the match.
        virtual void SearchSaveData(int32_t saveDataVersion, std::string_view deviceID, std::string_view userID,
                                    std::string_view subSystemID, std::string_view tag, int32_t resultsPerPage,
                                    int32_t pageIdx, DOnSearchResult onResult) = 0;
        virtual void DownloadSaveData(int32_t saveDataRowId, DOnDownloadResult onResult) = 0;
    };

    GameDataDatabaseService() = delete;

    // None goes back to answering failure.
    static void InstallClient(std::shared_ptr<IClient> client);

    static void UploadSaveData(std::optional<int32_t> updateSaveDataRowId, std::string_view saveData,
                               int32_t saveDataVersion, std::string_view subSystemID, std::string_view tag,
                               DOnUploadResult onResult);
    static void SearchSaveData(int32_t saveDataVersion, std::string_view deviceID, std::string_view userID,
                               std::string_view subSystemID, std::string_view tag, int32_t resultsPerPage,
                               int32_t pageIdx, DOnSearchResult onResult);
    static void DownloadSaveData(int32_t saveDataRowId, DOnDownloadResult onResult);
};

}  // namespace BraskEngine
