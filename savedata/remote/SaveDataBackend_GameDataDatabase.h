#pragma once

#include "savedata/remote/SaveDataBackend_RemoteSaveSerializedBase.h"
#include "savedata/services/GameDataDatabaseService.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace BraskEngine::GDDB {

// A remote save backend whose text is one row per user of the game-data database (sub-system
// "SaveDataCloudSave", version 1), reached through GameDataDatabaseService, with the device-store copy
// "SDBRSSLC_GameDataDatabase". The user's row is searched for by user id once and remembered while that
// user stays current. Nothing in the game constructs it.
//   auto database = std::make_shared<SaveDataBackend_GameDataDatabase>(nullptr);   // the analytics user
class SaveDataBackend_GameDataDatabase final : public SaveData::SaveDataBackend_RemoteSaveSerializedBase {
public:
    static constexpr std::string_view LOG_TAG = "[SaveDataBackend_GameDataDatabase] ";
    static constexpr int32_t SAVE_DATA_VERSION = 1;
    static constexpr const char* GDDB_GAME_SUB_SYSTEM = "SaveDataCloudSave";
    static constexpr const char* SAVE_DATA_BACKEND_ID = "GameDataDatabase";

    // Answers whether the search worked, and the user's row (none when the user has none).
    using DOnSearchResult = engine::Delegate<void(bool success, std::optional<int32_t> rowId)>;

    explicit SaveDataBackend_GameDataDatabase(std::shared_ptr<IReadOnlySignInService> signInService);
    ~SaveDataBackend_GameDataDatabase() override;
    SaveDataBackend_GameDataDatabase(const SaveDataBackend_GameDataDatabase&) = delete;
    SaveDataBackend_GameDataDatabase& operator=(const SaveDataBackend_GameDataDatabase&) = delete;

    // Without a row and with a null text nothing is uploaded and the save succeeds.
    void UploadData(const std::optional<std::string>& serializedData, DOnRemoteSaveImplResult onResult);
    void DownloadData(DOnRemoteLoadImplResult onResult);
    // An empty user id answers success with no row at once.
    void SearchForDataRowId(const std::optional<std::string>& searchUserId, DOnSearchResult onResult);

    const std::optional<int32_t>& _pDataRowId() const { return _dataRowId; }

protected:
    void RemoteSaveImpl(const std::string& serializedData, DOnRemoteSaveImplResult onResult) override;
    void RemoteLoadImpl(DOnRemoteLoadImplResult onResult) override;
    void OnClearCache() override;

private:
    // Remembers the row when `userId` is still the current user.
    void RememberDataRowId(const std::optional<std::string>& userId, std::optional<int32_t> rowId);
    void Upload(const std::optional<std::string>& userId, std::optional<int32_t> rowId,
                const std::optional<std::string>& serializedData, DOnRemoteSaveImplResult onResult);
    void Download(const std::optional<std::string>& userId, int32_t rowId, DOnRemoteLoadImplResult onResult);

    std::optional<int32_t> _dataRowId;
    // Answers of the database that come after the backend is gone are dropped.
    std::shared_ptr<const char> _alive = std::make_shared<const char>('\0');
    Action _onSignInStateChanged;
};

}  // namespace BraskEngine::GDDB
