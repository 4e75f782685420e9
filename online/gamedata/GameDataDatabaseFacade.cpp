/*
 * Talks to a web service that stores rows of game data, turning Values records into upload forms
 * and search queries and JSON replies back into Values. Uploads and searches pass their record
 * through ForEachField, while a download just puts an id into a path; all three attach their reply
 * callbacks before Send starts the request. ReadRow checks and reads the rows of a reply, and the
 * outcome goes to the caller's onResult. Save data calls come in through SaveDataClient, which is
 * installed at startup. The state shared between calls is the user id source and the stored device
 * id.
 */
#include "online/gamedata/GameDataDatabaseFacade.h"

#include "online/downloads/DownloadRequest.h"
#include "online/downloads/GlobalDownloadQueue.h"
#include "savedata/services/GameDataDatabaseService.h"
#include "utilities/json/JsonExtensions.h"
#include "utilities/json/JsonTypedReads.h"
#include "utilities/web/UrlBuilder.h"

#include "engine/core/Log.h"
#include "engine/runtime/DeviceStore.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/StartupHooks.h"
#include "engine/runtime/SystemInfo.h"
#include "engine/text/InvariantText.h"
#include "framework/lifecycle/OrvikBuildInfo.h"

#include <array>
#include <utility>

namespace BraskEngine::GDDB {

namespace {

using Values = GameDataDatabaseFacade::Values;

void Error(const std::string& message) { engine::Log::Error(std::string(GameDataDatabaseFacade::LOG_TAG) + message); }

// The delegate lives inside the function, so it is constructed on first use and can be installed
// at any point of startup. Installing another source replaces the former one.
GameDataDatabaseFacade::DGetUserId& UserIdSource() {
    static GameDataDatabaseFacade::DGetUserId source;
    return source;
}

// PlatformText and PlatformFromText both search this table, so one entry serves both directions. A
// platform without an entry, such as STANDALONE, has no text and cannot be sent.
constexpr std::array<std::pair<ETargetPlatform, std::string_view>, 4> PLATFORMS = {{
    {ETargetPlatform::ANDROID, "Android"},
    {ETargetPlatform::IOS, "iOS"},
    {ETargetPlatform::WSA, "UWP"},
    {ETargetPlatform::WEBGL, "WebGL"},
}};

// The fields sent, in order, each with its form and query name; the game data travels in forms only.
template <class Add>
void ForEachField(const Values& values, const char* logContext, bool withGameData, Add add) {
    // An absent field is not sent at all, which differs from sending an empty one. ReadRow reads
    // the same names back, so a renamed field has to change in both places; note that _subSystemID
    // travels as "gameSystemID".
    if (values._rowID) add("id", std::to_string(*values._rowID));
    if (values._projectID) add("projectID", *values._projectID);
    if (values._jiraSubmissionNumber) add("jira_submission_number", *values._jiraSubmissionNumber);
    if (values._bambooBuildNumber) add("bamboo_build_number", *values._bambooBuildNumber);
    if (values._platform) {
        if (const std::optional<std::string> text = GameDataDatabaseFacade::PlatformText(*values._platform)) {
            add("platform", *text);
        } else {
            // The request still goes out, only without its platform. TVOS, for example, is logged
            // here by its enum name.
            Error(std::string(logContext) +
                  ": Unsupported platform value: " + std::string(engine::EnumName(*values._platform)));
        }
    }
    if (values._editor) add("editor", *values._editor ? "1" : "0");
    if (values._deviceID) add("deviceID", *values._deviceID);
    if (values._userID) add("userID", *values._userID);
    if (values._subSystemID) add("gameSystemID", *values._subSystemID);
    if (values._tag) add("tag", *values._tag);
    if (values._saveDataVersion) add("save_data_version", std::to_string(*values._saveDataVersion));
    if (values._gameData) {
        if (withGameData) {
            add("json", *values._gameData);
        } else {
            // A search record that carries game data is still sent; the data is logged as refused
            // and left out of the query.
            Error(std::string(logContext) + ": Cannot pass game data in url");
        }
    }
}

// A missing node and one that cannot be read as a number both end as none, so callers cannot tell
// the two apart.
std::optional<int32_t> IntOrNumericText(const JsonNodePtr& node) {
    int32_t value = 0;
    if (node && Extensions::TryGetIntValue(node, value, true, true)) return value;
    return std::nullopt;
}

std::optional<std::string> Text(const JsonNodePtr& node) {
    std::string value;
    if (node && Extensions::TryGetStringValue(node, value)) return value;
    return std::nullopt;
}

// Replies may hold save texts: logs name their size only.
std::string ReplyForLog(const std::string& text) { return "[a reply of " + std::to_string(text.size()) + " bytes]"; }

// The search goes on behind the inserted text, so a replacement that contains the part is not
// replaced again and the loop comes to an end. The part must not be empty, because an empty one is
// found at every position and the loop would never finish.
void ReplaceAll(std::string& text, std::string_view part, std::string_view replacement) {
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + replacement.size())) {
        text.replace(at, part.size(), replacement);
    }
}

// Gives none only for a reply that is no row at all. A field that is missing or unreadable stays
// absent and the rest of the row is kept, so callers must check each field they need.
std::optional<Values> ReadRow(const JsonNodePtr& json) {
    if (!json) {
        Error("GetValuesFromJson: Null JSON data");
        return std::nullopt;
    }
    if (!json->IsObject()) {
        Error("GetValuesFromJson: Expected JSON object data; received: " + std::string(engine::EnumName(json->Kind())));
        return std::nullopt;
    }
    // Checked before the fields, so that an error reply is not taken for a row in which everything
    // is absent.
    if (const std::optional<std::string> error = Text(Extensions::TryGet(json, "error"))) {
        Error("GetValuesFromJson: Error response: " + *error);
        return std::nullopt;
    }
    Values values;
    values._rowID = IntOrNumericText(Extensions::TryGet(json, "id"));
    values._projectID = Text(Extensions::TryGet(json, "projectID"));
    values._jiraSubmissionNumber = Text(Extensions::TryGet(json, "jira_submission_number"));
    values._bambooBuildNumber = Text(Extensions::TryGet(json, "bamboo_build_number"));
    if (const std::optional<std::string> platform = Text(Extensions::TryGet(json, "platform"))) {
        values._platform = GameDataDatabaseFacade::PlatformFromText(*platform);
        // A platform text outside the table costs the row just this field.
        if (!values._platform) Error("SetUrlParameters: GetValuesFromJson platform value: " + *platform);
    }
    if (const JsonNodePtr editor = Extensions::TryGet(json, "editor")) {
        bool value = false;
        if (Extensions::TryGetBoolValue(editor, value, true, true)) values._editor = value;
    }
    values._deviceID = Text(Extensions::TryGet(json, "deviceID"));
    values._userID = Text(Extensions::TryGet(json, "userID"));
    values._subSystemID = Text(Extensions::TryGet(json, "gameSystemID"));
    values._tag = Text(Extensions::TryGet(json, "tag"));
    // Shared by both dates: key is the name in the reply and what is the word for the log. A date
    // that does not parse is logged and stays absent, while an absent date is passed over
    // silently.
    const auto readDate = [&json](const char* key, const char* what, std::optional<engine::DateTime>& field) {
        if (const std::optional<std::string> text = Text(Extensions::TryGet(json, key))) {
            field = engine::DateTime::Parse(*text);
            if (!field) Error(std::string("GetValuesFromJson: Failed to parse date ") + what + " string: " + *text);
        }
    };
    readDate("dateCreated", "created", values._dateCreated);
    readDate("dateUpdated", "updated", values._dateUpdated);
    values._saveDataVersion = IntOrNumericText(Extensions::TryGet(json, "save_data_version"));
    if (std::optional<std::string> data = Text(Extensions::TryGet(json, "json"))) {
        // These are escapes spelled out as backslash and letter that are still in the text after
        // the JSON was read. The longer pair must go first: if the backslash-n pass ran before it,
        // each written-out line end would leave its backslash-r behind.
        ReplaceAll(*data, "\\r\\n", "\n");
        ReplaceAll(*data, "\\n", "\n");
        values._gameData = std::move(data);
    }
    return values;
}

// The record of an upload, filled in the order of the service's fields.
Values UploadValues(Values values) {
    // Platform, editor flag, project, version and build number overwrite whatever the caller set.
    // The device id and the user id are filled in only where the caller left them absent.
    values._platform = ETargetPlatform::ANDROID;
    values._editor = false;
    if (!values._deviceID) values._deviceID = GameDataDatabaseFacade::_pMyDeviceID();
    values._projectID = OrvikBuildInfo::_pProjectCode();
    values._jiraSubmissionNumber = OrvikBuildInfo::_pVersion();
    values._bambooBuildNumber = OrvikBuildInfo::_pBambooVersion();
    // The source is tested before it is called; without one the user id stays absent and the form
    // has no such field.
    if (!values._userID && UserIdSource()) values._userID = UserIdSource()();
    return values;
}

// The request is only prepared here. Callers add the form fields and callbacks first and then pass
// it to Send.
std::shared_ptr<DownloadRequest> NewRequest(const std::string& url) {
    auto request = std::make_shared<DownloadRequest_RemoteOnly>();
    request->requestUrl(url);
    request->doDebug = true;
    return request;
}

// The save data's calls, served by this client.
class SaveDataClient final : public GameDataDatabaseService::IClient {
public:
    void UploadSaveData(std::optional<int32_t> updateSaveDataRowId, std::string_view saveData, int32_t saveDataVersion,
                        std::string_view subSystemID, std::string_view tag,
                        GameDataDatabaseService::DOnUploadResult onResult) override {
        GameDataDatabaseFacade::UploadSaveData(updateSaveDataRowId, saveData, saveDataVersion, subSystemID, tag,
                                               GameDataDatabaseFacade::DOnUploadResult(std::move(onResult)));
    }
    void SearchSaveData(int32_t saveDataVersion, std::string_view deviceID, std::string_view userID,
                        std::string_view subSystemID, std::string_view tag, int32_t resultsPerPage, int32_t pageIdx,
                        GameDataDatabaseService::DOnSearchResult onResult) override {
        // The service knows its own row type, which takes just the row id here, so the rows are
        // converted. A failed search stays none and a search without hits stays an empty list,
        // which keeps the two apart for the receiver.
        GameDataDatabaseFacade::SearchSaveData(
            saveDataVersion, deviceID, userID, subSystemID, tag, resultsPerPage, pageIdx,
            [onResult](const std::optional<std::vector<Values>>& rows, int32_t page, int32_t total) {
                if (!onResult) return;
                std::optional<std::vector<GameDataDatabaseService::Row>> found;
                if (rows) {
                    found.emplace();
                    for (const Values& row : *rows) found->push_back({row._rowID});
                }
                onResult(found, page, total);
            });
    }
    void DownloadSaveData(int32_t saveDataRowId, GameDataDatabaseService::DOnDownloadResult onResult) override {
        GameDataDatabaseFacade::DownloadSaveData(saveDataRowId,
                                                 GameDataDatabaseFacade::DOnDownloadResult(std::move(onResult)));
    }
};

}  // namespace

void GameDataDatabaseFacade::InstallSaveDataClient() {
    GameDataDatabaseService::InstallClient(std::make_shared<SaveDataClient>());
}

// The setting is read anew for each request, so a changed host applies from the next one on.
// Without a running engine the host is empty and the URL consists of the path alone.
std::string GameDataDatabaseFacade::Host() {
    const engine::Engine* running = engine::Engine::TryCurrent();
    return running ? running->Settings().GetString(HOST_SETTING) : std::string();
}

void GameDataDatabaseFacade::InstallUserIdSource(DGetUserId source) { UserIdSource() = std::move(source); }

std::optional<std::string> GameDataDatabaseFacade::PlatformText(ETargetPlatform platform) {
    for (const auto& [value, text] : PLATFORMS) {
        if (value == platform) return std::string(text);
    }
    return std::nullopt;
}

// The comparison is exact, including case: "iOS" gives IOS, while "ios" gives none.
std::optional<ETargetPlatform> GameDataDatabaseFacade::PlatformFromText(std::string_view text) {
    for (const auto& [value, name] : PLATFORMS) {
        if (name == text) return value;
    }
    return std::nullopt;
}

std::string GameDataDatabaseFacade::_pDefaultMyDeviceID() { return engine::SystemInfo::DeviceUniqueIdentifier(); }

// The default is an argument, so the device's identifier is fetched on each call, even when an id
// is stored.
std::string GameDataDatabaseFacade::_pMyDeviceID() {
    return engine::DeviceStore::GetString(DEVICE_ID_KEY, _pDefaultMyDeviceID());
}

// The stored id is used by later uploads whose record has no device id of its own.
void GameDataDatabaseFacade::_pMyDeviceID(std::string_view id) { engine::DeviceStore::SetString(DEVICE_ID_KEY, id); }

std::optional<Values> GameDataDatabaseFacade::GetValuesFromJson(const std::string& replyText) {
    return ReadRow(Extensions::LoadJson(replyText));
}

void GameDataDatabaseFacade::Send(const std::shared_ptr<DownloadRequest>& request, bool highPriority) {
    // The queue is asked for only while an engine is running. Without an engine or a queue the
    // request starts directly, and then the priority has no effect.
    GlobalDownloadQueue* queue = engine::Engine::TryCurrent() ? GlobalDownloadQueue::_pInstance() : nullptr;
    if (queue == nullptr) {
        request->download();
    } else if (highPriority) {
        queue->DownloadNow(request, GROUP);
    } else {
        queue->Download(request, GROUP);
    }
}

// ---- Uploads ---------------------------------------------------------------------------------------------

void GameDataDatabaseFacade::UploadSaveData(std::optional<int32_t> updateSaveDataRowId, std::string_view saveData,
                                            int32_t saveDataVersion, std::string_view subSystemID, std::string_view tag,
                                            const DOnUploadResult& onResult) {
    // Save data uploads take the high priority path in Send, whereas searches and downloads take
    // the normal one.
    UploadGameData(updateSaveDataRowId, saveData, saveDataVersion, subSystemID, tag, true, onResult);
}

void GameDataDatabaseFacade::UploadGameData(std::optional<int32_t> updateRowId, std::string_view gameData,
                                            std::string_view subSystemID, std::string_view tag, bool highPriority,
                                            const DOnUploadResult& onResult) {
    // The -1 stands for no version, so the form has no "save_data_version" field.
    UploadGameData(updateRowId, gameData, -1, subSystemID, tag, highPriority, onResult);
}

void GameDataDatabaseFacade::UploadGameData(std::optional<int32_t> updateRowId, std::string_view gameData,
                                            int32_t saveDataVersion, std::string_view subSystemID, std::string_view tag,
                                            bool highPriority, const DOnUploadResult& onResult) {
    Values values;
    values._rowID = updateRowId;
    values._gameData = std::string(gameData);
    // Zero is a real version and is sent; only negative numbers leave the field out.
    if (saveDataVersion >= 0) values._saveDataVersion = saveDataVersion;
    // Sub system and tag are set even when they are empty, so an upload sends them as empty
    // fields. SearchSaveData leaves empty texts out instead.
    values._subSystemID = std::string(subSystemID);
    values._tag = std::string(tag);
    UploadGameData(std::move(values), highPriority, onResult);
}

void GameDataDatabaseFacade::UploadGameData(Values values, bool highPriority, const DOnUploadResult& onResult) {
    // The record is completed before the form is built, because ForEachField sends only what is
    // present at that moment.
    const Values upload = UploadValues(std::move(values));
    std::shared_ptr<DownloadRequest> request = NewRequest(Host() + UPLOAD_PATH);
    ForEachField(upload, "SetFormData", true, [&request](const char* key, std::string value) {
        request->formData.emplace_back(key, std::move(value), false);
    });
    // onResult is captured by value because the reply can arrive after this method has returned.
    // The callback uses the request it is handed; capturing the shared_ptr would make the request
    // own itself through its own callback.
    request->onSuccessCallBack().Subscribe([onResult](DownloadRequest& done) {
        const std::string text = done._pResponseString().value_or("");
        const JsonNodePtr json = Extensions::LoadJson(text);
        if (!json) Error("Failed to parse response data as JSON:\n" + ReplyForLog(text));
        // ReadRow is skipped for a missing JSON value, which the line above has already logged.
        const std::optional<Values> row = json ? ReadRow(json) : std::nullopt;
        if (json && !row) Error("Failed to get values from response data:\n" + ReplyForLog(text));
        // A readable row without an id counts as a success with INVALID_ROW_ID, so a receiver that
        // needs the id has to check it as well.
        if (onResult) onResult(row.has_value(), row ? row->_rowID.value_or(INVALID_ROW_ID) : INVALID_ROW_ID);
    });
    request->onFailCallback().Subscribe([onResult](DownloadRequest&) {
        if (onResult) onResult(false, INVALID_ROW_ID);
    });
    Send(request, highPriority);
}

// ---- Searches ---------------------------------------------------------------------------------------------

void GameDataDatabaseFacade::SearchSaveData(int32_t saveDataVersion, std::string_view deviceID, std::string_view userID,
                                            std::string_view subSystemID, std::string_view tag, int32_t resultsPerPage,
                                            int32_t pageIdx, const DOnSearchResult& onResult) {
    Values match;
    // The project is always part of the match here. SearchGameData adds none itself, so its direct
    // callers must set _projectID to stay within one project.
    match._projectID = OrvikBuildInfo::_pProjectCode();
    // With version 3, tag "auto" and the other texts empty, the query holds the project, then
    // tag=auto, then save_data_version=3, in the order of ForEachField.
    if (saveDataVersion >= 0) match._saveDataVersion = saveDataVersion;
    if (!deviceID.empty()) match._deviceID = std::string(deviceID);
    if (!userID.empty()) match._userID = std::string(userID);
    if (!subSystemID.empty()) match._subSystemID = std::string(subSystemID);
    if (!tag.empty()) match._tag = std::string(tag);
    SearchGameData(match, resultsPerPage, pageIdx, onResult);
}

void GameDataDatabaseFacade::SearchGameData(const Values& matchValues, int32_t resultsPerPage, int32_t pageIdx,
                                            const DOnSearchResult& onResult) {
    UrlBuilder url(Host() + SEARCH_PATH);
    ForEachField(matchValues, "SetUrlParameters", false,
                 [&url](const char* key, const std::string& value) { url.AppendQuery(key, value); });
    // A negative page size or page index leaves its parameter out of the query. Page 0 is sent
    // like every later page.
    if (resultsPerPage >= 0) url.AppendQuery("resultsPerPage", std::to_string(resultsPerPage));
    if (pageIdx >= 0) url.AppendQuery("pageIdx", std::to_string(pageIdx));
    std::shared_ptr<DownloadRequest> request = NewRequest(url.ToString());
    request->onSuccessCallBack().Subscribe([onResult, pageIdx](DownloadRequest& done) {
        const std::string text = done._pResponseString().value_or("");
        const JsonNodePtr json = Extensions::LoadJson(text);
        // The total also marks a usable reply: it stays absent for unreadable JSON, for a value
        // that is no object and for a missing count, and all of these take the one failure path
        // below.
        std::optional<int32_t> total;
        if (!json) {
            Error("Failed to parse response data as JSON:\n" + ReplyForLog(text));
        } else if (!json->IsObject()) {
            Error("Expected JSON object response data:\n" + ReplyForLog(text));
        } else {
            total = IntOrNumericText(Extensions::TryGet(json, "totalResultCount"));
            if (!total) Error("Expected totalResultCount in response data:\n" + ReplyForLog(text));
        }
        if (!total) {
            if (onResult) onResult(std::nullopt, -1, -1);
            return;
        }
        std::vector<Values> rows;
        const JsonNodePtr found = Extensions::TryGet(json, "gamedata");
        // A reply with a total but no "gamedata" array is a success with an empty list.
        if (found && found->IsArray()) {
            for (const JsonNodePtr& element : found->Elements()) {
                // Rows that ReadRow rejects are logged there and skipped. Three elements with one
                // null among them give two rows, so the list can be shorter than the page.
                if (std::optional<Values> row = ReadRow(element)) rows.push_back(std::move(*row));
            }
        }
        // The page index is the one asked for, not one read from the reply. The last value is the
        // reply's "totalResultCount" as it came: 45 hits at 20 per page report 45, not 3 pages.
        if (onResult) onResult(rows, pageIdx, *total);
    });
    request->onFailCallback().Subscribe([onResult](DownloadRequest&) {
        if (onResult) onResult(std::nullopt, -1, -1);
    });
    Send(request, false);
}

// ---- Downloads ----------------------------------------------------------------------------------------------

void GameDataDatabaseFacade::DownloadSaveData(int32_t saveDataRowId, const DOnDownloadResult& onResult) {
    DownloadGameData(saveDataRowId, onResult);
}

void GameDataDatabaseFacade::DownloadGameData(int32_t gameDataID, const DOnDownloadResult& onResult) {
    std::string path = DOWNLOAD_PATH;
    // Works on a copy of the path constant; for id 7 the result is "/getGamedata.php?id=7".
    ReplaceAll(path, GAMEDATAID_WILDCARD, std::to_string(gameDataID));
    std::shared_ptr<DownloadRequest> request = NewRequest(Host() + path);
    request->onSuccessCallBack().Subscribe([onResult](DownloadRequest& done) {
        const std::string text = done._pResponseString().value_or("");
        const JsonNodePtr json = Extensions::LoadJson(text);
        if (!json) Error("Failed to parse response data as JSON:\n" + ReplyForLog(text));
        const std::optional<Values> row = json ? ReadRow(json) : std::nullopt;
        if (json && !row) Error("Failed to get values from response data:\n" + ReplyForLog(text));
        // Tested only after the checks above, so a bad reply is logged even when nobody waits for
        // the result.
        if (!onResult) return;
        if (!row) {
            onResult(false, INVALID_ROW_ID, std::nullopt, -1);
        } else {
            // Success means that a row was read. Its game data may still be none, and an absent
            // version is reported as -1.
            onResult(true, row->_rowID.value_or(INVALID_ROW_ID), row->_gameData, row->_saveDataVersion.value_or(-1));
        }
    });
    request->onFailCallback().Subscribe([onResult](DownloadRequest&) {
        // Hands over the same values as an unreadable reply does, so the receiver handles both
        // failures in one way.
        if (onResult) onResult(false, INVALID_ROW_ID, std::nullopt, -1);
    });
    Send(request, false);
}

}  // namespace BraskEngine::GDDB

// The save data's service is reset with every new engine: the client installs itself at every boot.
ENGINE_STARTUP_HOOK(BeforeSceneLoad, BraskEngine::GDDB::GameDataDatabaseFacade::InstallSaveDataClient)
