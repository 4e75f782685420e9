#pragma once

#include "online/gamedata/ETargetPlatform.h"

#include "engine/core/Delegate.h"
#include "engine/time/DateTime.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace BraskEngine {
class DownloadRequest;
}

namespace BraskEngine::GDDB {

// The client of the game-data database: a web service (on the host of the setting
// "online.gameDataHost") that keeps rows of game data per project, device and user. An upload is a form
// POST to "/gamedata.php" (a new row, or a row replaced by its id), a search a GET of "/getGamedata.php"
// with the fields to match and paging, a download a GET of one row by id; the replies are JSON. Every
// request goes to the network only, through the global download queue under the group
// "GameDataDatabaseFacade"; every failure (network, unreadable reply, an "error" reply) ends in the
// result callback with the failure values. Nothing in the game calls it: the save data reaches it through
// GameDataDatabaseService, which this client serves.
//   GameDataDatabaseFacade::DownloadGameData(7, onResult);
class GameDataDatabaseFacade {
public:
    static constexpr const char* LOG_TAG = "[GameDataDatabaseFacade] ";
    static constexpr const char* GROUP = "GameDataDatabaseFacade";
    static constexpr const char* HOST_SETTING = "online.gameDataHost";
    static constexpr const char* UPLOAD_PATH = "/gamedata.php";
    static constexpr const char* SEARCH_PATH = "/getGamedata.php";
    static constexpr const char* DOWNLOAD_PATH = "/getGamedata.php?id=[GAMEDATAID]";
    static constexpr const char* GAMEDATAID_WILDCARD = "[GAMEDATAID]";
    static constexpr const char* DEVICE_ID_KEY = "GDDFMDID";
    static constexpr int32_t INVALID_ROW_ID = -1;

    // One row; every field may be absent.
    struct Values {
        std::optional<int32_t> _rowID;
        std::optional<std::string> _projectID;
        std::optional<std::string> _jiraSubmissionNumber;
        std::optional<std::string> _bambooBuildNumber;
        std::optional<ETargetPlatform> _platform;
        std::optional<bool> _editor;
        std::optional<std::string> _deviceID;
        std::optional<std::string> _userID;
        std::optional<std::string> _subSystemID;
        std::optional<std::string> _tag;
        std::optional<engine::DateTime> _dateCreated;
        std::optional<engine::DateTime> _dateUpdated;
        std::optional<int32_t> _saveDataVersion;
        std::optional<std::string> _gameData;

        void CopyValues(const Values& src) { *this = src; }
        void Clear() { *this = Values{}; }
    };

    using DOnUploadResult = engine::Delegate<void(bool success, int32_t rowId)>;
    using DOnSearchResult =
        engine::Delegate<void(const std::optional<std::vector<Values>>& rows, int32_t pageIdx, int32_t totalPageCount)>;
    using DOnDownloadResult = engine::Delegate<void(
        bool success, int32_t rowId, const std::optional<std::string>& gameData, int32_t saveDataVersion)>;
    using DGetUserId = engine::Delegate<std::string()>;

    GameDataDatabaseFacade() = delete;

    static void UploadSaveData(std::optional<int32_t> updateSaveDataRowId, std::string_view saveData,
                               int32_t saveDataVersion, std::string_view subSystemID, std::string_view tag,
                               const DOnUploadResult& onResult);
    static void UploadGameData(std::optional<int32_t> updateRowId, std::string_view gameData,
                               std::string_view subSystemID, std::string_view tag, bool highPriority,
                               const DOnUploadResult& onResult);
    // A negative version means none.
    static void UploadGameData(std::optional<int32_t> updateRowId, std::string_view gameData, int32_t saveDataVersion,
                               std::string_view subSystemID, std::string_view tag, bool highPriority,
                               const DOnUploadResult& onResult);
    static void UploadGameData(Values values, bool highPriority, const DOnUploadResult& onResult);

    // This project's rows; a negative version and empty texts are left out of the match.
    static void SearchSaveData(int32_t saveDataVersion, std::string_view deviceID, std::string_view userID,
                               std::string_view subSystemID, std::string_view tag, int32_t resultsPerPage,
                               int32_t pageIdx, const DOnSearchResult& onResult);
    static void SearchGameData(const Values& matchValues, int32_t resultsPerPage, int32_t pageIdx,
                               const DOnSearchResult& onResult);

    static void DownloadSaveData(int32_t saveDataRowId, const DOnDownloadResult& onResult);
    static void DownloadGameData(int32_t gameDataID, const DOnDownloadResult& onResult);

    // The device id on the device store key "GDDFMDID", by default the device's unique identifier.
    static std::string _pMyDeviceID();
    static void _pMyDeviceID(std::string_view id);
    static std::string _pDefaultMyDeviceID();

    // Makes this client the save data's GameDataDatabaseService (done at every boot).
    static void InstallSaveDataClient();

    // The user id of uploads (the user-tracking id, installed by the analytics); empty without one.
    static void InstallUserIdSource(DGetUserId source);

    // The platform's text ("Android", "iOS", "UWP", "WebGL"), or none.
    static std::optional<std::string> PlatformText(ETargetPlatform platform);
    static std::optional<ETargetPlatform> PlatformFromText(std::string_view text);
    // Reads one row from a reply value; none (logged) for a missing value, one that is no object, or an
    // "error" reply.
    static std::optional<Values> GetValuesFromJson(const std::string& replyText);

private:
    static void Send(const std::shared_ptr<DownloadRequest>& request, bool highPriority);
    static std::string Host();
};

}  // namespace BraskEngine::GDDB
