/*
 * Fetches one URL from the local cache, the packaged assets or the network and reports through
 * success or fail callbacks. download() picks the source, and an update object then calls Update()
 * each frame to watch the transfer until it is accepted, retried or given up. A local copy first
 * has its saved headers read, so that success() can judge its age. Stale copies and missing
 * packaged files lead back into download() with flags changed, so those flags carry the state
 * between rounds. The request must be owned by a shared_ptr, because the per-frame step reaches it
 * through weak_from_this().
 */
#include "online/downloads/DownloadRequest.h"

#include "framework/core/UpdateForwarder.h"
#include "utilities/collections/StringTo64BitHash.h"
#include "utilities/files/FileHelper.h"

#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/files/FileSystem.h"
#include "engine/render/Texture.h"
#include "engine/resources/AssetBundle.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Time.h"
#include "engine/text/InvariantText.h"
#include "engine/text/TextCase.h"
#include "engine/web/WebRequest.h"
#include "engine/web/WebTransfer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace BraskEngine {

namespace {

using eHandler = engine::WebTransfer::eHandler;

// The folder text with one "/" at its end, unless it is empty.
std::string AsFolder(std::string folder) {
    if (!folder.empty() && !folder.ends_with('/')) folder += '/';
    return folder;
}

void ReplaceAll(std::string& text, std::string_view part, std::string_view replacement) {
    // The search resumes behind the inserted text, so a replacement that contains the part is not
    // replaced again. The part must not be empty: with an empty replacement the loop would not
    // end.
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + replacement.size())) {
        text.replace(at, part.size(), replacement);
    }
}

const std::string* FindHeader(const std::optional<DownloadRequest::HeaderTable>& headers, std::string_view name) {
    if (!headers) return nullptr;
    for (const auto& [key, value] : *headers) {
        if (key == name) return &value;
    }
    return nullptr;
}

// The expiry headers are found by name without regard to case: servers commonly send "Date" and
// "Cache-Control", and an exact match would leave every cached copy fresh for ever.
const std::string* FindExpiryHeader(const std::optional<DownloadRequest::HeaderTable>& headers, std::string_view name) {
    if (!headers) return nullptr;
    for (const auto& [key, value] : *headers) {
        if (engine::text::EqualsIgnoreCase(key, name)) return &value;
    }
    return nullptr;
}

// Neither a slash nor a dot is allowed, so a name cannot point into another folder.
bool IsCacheNameCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '%' ||
           c == '~' || c == ':' || c == '-';
}

std::string OneDecimal(float value) {
    std::array<char, 32> text{};
    std::snprintf(text.data(), text.size(), "%.1f", static_cast<double>(value));
    return text.data();
}

engine::DateTime DeviceLocalNow() { return engine::Time::UtcNow().ToLocalTime(); }

}  // namespace

// On Android the data path is the package file, and the part after the exclamation mark is the
// assets folder inside it; startLocalDownload puts jar: before the file address to reach it.
DownloadRequest::DownloadRequest()
    : _dataPath(AsFolder(engine::Application::PersistentDataPath().string())),
      _streamingPath(engine::Application::DataPath().string() + "!/assets/") {}

DownloadRequest::~DownloadRequest() { destroyUpdateObject(); }

void DownloadRequest::requestUrl(const std::string& url) {
    if (url == _rawURL) return;
    _rawURL = url;
    parseURL();
}

void DownloadRequest::dataPath(const std::string& folder) {
    const std::string asFolder = AsFolder(folder);
    if (asFolder == _dataPath) return;
    _dataPath = asFolder;
    parseURL();
}

void DownloadRequest::parseURL() {
    _requestURL = _rawURL;
    // Raised before the names are made, so the paths below follow whatever the subscribers leave
    // in _requestURL.
    _onParseUrl.Raise(_requestURL);
    ReplaceAll(_requestURL, ASSET_BUNDLE_DEFAULT_FILETYPE, ASSET_BUNDLE_MOBILE_FILETYPE);
    // Comes after the file-type replacement, so the cached name belongs to the address really
    // requested. An empty name leaves localFilePath as the bare folder, and the cache writers test
    // for that.
    fileName = GenerateFileNameFromURL(_requestURL);
    localFilePath = _dataPath + fileName;
    streamingFilePath = _streamingPath + fileName;
    _persistantHeaderInfoFilePath = makeLocalHeaderFilePath(localFilePath);
    _streamingHeaderInfoFilePath = makeLocalHeaderFilePath(streamingFilePath);
}

// The replaced parts can turn different URLs into the same text, so a hash of the URL as it was
// passed in is added as 16 hex digits; the buffer's last place is for the end mark.
std::string DownloadRequest::GenerateFileNameFromURL(std::string_view url) {
    std::string name(url);
    for (const std::string_view part : URL_FILENAME_PARTS_TO_REPLACE) ReplaceAll(name, part, URL_FILENAME_REPLACEMENT);
    std::array<char, 17> hash{};
    std::snprintf(hash.data(), hash.size(), "%016llx",
                  static_cast<unsigned long long>(StringTo64BitHash::GetHash(url)));  // NOLINT(google-runtime-int)
    name += URL_FILENAME_REPLACEMENT;
    name += hash.data();
    // An empty name means that nothing is written to the cache; the download itself still runs.
    if (name.size() > MAX_FILE_NAME_LENGTH || !std::all_of(name.begin(), name.end(), IsCacheNameCharacter)) {
        engine::Log::Warning(std::string(LOG_TAG) + "No cache file for a URL of " + std::to_string(url.size()) +
                             " bytes: its name would be too long or hold characters outside [A-Za-z0-9_%~:-]");
        return {};
    }
    return name;
}

// Only a dot in the last path part starts an extension: /a.b/file gives /a.b/file_headerInfo.txt,
// and /a/file.bin gives /a/file_headerInfo.txt.
std::string DownloadRequest::makeLocalHeaderFilePath(std::string_view path) {
    const size_t dot = path.rfind('.');
    const size_t slash = path.rfind('/');
    if (dot != std::string_view::npos && (slash == std::string_view::npos || dot > slash)) path = path.substr(0, dot);
    return std::string(path) + "_headerInfo.txt";
}

void DownloadRequest::SetAssetType(EDownloadAssetType type) {
    _assetTypeExpected = type;
    engine::Log::Info(std::string(LOG_TAG) + "Asset type expected: " + std::string(engine::EnumName(type)));
}

void DownloadRequest::Add_pOnResult(engine::Delegate<void()> onResult) {
    // One wrapper on both outcomes.
    const auto wrapper = [onResult](DownloadRequest&) { onResult(); };
    _onSuccessCallBack.Subscribe(wrapper);
    _onFailCallback.Subscribe(wrapper);
}

void DownloadRequest::Remove_pOnResult(const engine::Delegate<void()>& onResult) {
    (void)onResult;
    throw engine::NotImplementedError("[DownloadRequest] A result callback cannot be removed");
}

// ---- Starting ------------------------------------------------------------------------------------------

void DownloadRequest::preProcessRequest() { onPreProcessComplete(); }

void DownloadRequest::onPreProcessComplete() {
    // Set before download() runs again, which would otherwise come straight back here through
    // preProcessRequest.
    _hasPreprocessed = true;
    download();
}

void DownloadRequest::postProcessResponse() { onPostProcessComplete(); }

void DownloadRequest::onPostProcessComplete() { success(); }

// Tries the cached file first, then the packaged one, then the network if doRemoteDownload allows
// it. An unreadable packaged file or a stale copy comes back here with a flag changed, which leads
// to the next source; with doLocalDownload off the local steps are passed over.
void DownloadRequest::download() {
    if (!_hasPreprocessed) {
        preProcessRequest();
        return;
    }
    numAttempts = 0;
    debugLog("Starting download...");
    if (hasLocalFile() && doLocalDownload) {
        debugLog("Downloading local file.");
        startLocalDownload();
    } else if (hasTriedStreamingAssets || !doLocalDownload) {
        if (!doRemoteDownload) {
            if (_downloadLocation == DownloadLocation::REMOTE) _downloadLocation = DownloadLocation::LOCAL_PERSISTANT;
            debugLog("Unable to download local file.");
            fail();
            return;
        }
        if (doLocalDownload) {
            debugLog("File locations [" + localFilePath + "] and [" + streamingFilePath +
                     "] were checked for existing asset and none were found.");
            debugLog("No local copy of asset [" + displayName() + "] exists. Starting download from [" + _requestURL +
                     "]");
        } else {
            debugLog("Forcing new download from [" + _requestURL + "]");
        }
        startRemoteDownload();
    } else {
        debugLog("Downloading local file from streaming assets");
        startLocalDownload();
    }
}

int DownloadRequest::expectedHandler() const {
    // A bundle handler offers no bytes to write, so with caching on the bundle is fetched as a
    // buffer and acceptResponse loads it from memory.
    if (_assetTypeExpected == EDownloadAssetType::ASSET_BUNDLE && !doCacheDownload) {
        return static_cast<int>(eHandler::ASSET_BUNDLE);
    }
    if (_assetTypeExpected == EDownloadAssetType::TEXTURE) return static_cast<int>(eHandler::TEXTURE);
    return static_cast<int>(eHandler::BUFFER);
}

void DownloadRequest::startLocalDownload() {
    _currentStatus = DownloadStatus::DOWNLOADING;
    // A new transfer must not inherit the stall time of the one before it.
    _lastBytes = 0;
    _timeoutTimer = 0;
    _downloadLocation = hasLocalFile() ? DownloadLocation::LOCAL_PERSISTANT : DownloadLocation::LOCAL_STREAMING;
    ensureUpdateObject();
    const std::string url = _downloadLocation == DownloadLocation::LOCAL_PERSISTANT
                                ? FileHelper::AddLocalFileUrlScheme(localFilePath)
                                : "jar:" + FileHelper::AddLocalFileUrlScheme(streamingFilePath);
    debugLog("Downloading from Local file path [" + url + "]");
    _downloadLibraryUsed = _downloadLibrary;
    // The old transfer is disposed before its replacement, which matters on a retry while it still
    // runs.
    if (_halvoWebRequest) _halvoWebRequest->Dispose();
    _halvoWebRequest = engine::WebTransfer::Get(url, static_cast<eHandler>(expectedHandler()));
}

void DownloadRequest::startRemoteDownload() {
    _lastBytes = 0;
    _timeoutTimer = 0;
    _currentStatus = DownloadStatus::DOWNLOADING;
    _downloadLocation = DownloadLocation::REMOTE;
    ensureUpdateObject();
    _downloadLibraryUsed = _downloadLibrary;
    if (_halvoWebRequest) _halvoWebRequest->Dispose();
    engine::WebRequest request = engine::WebRequest::Get(_requestURL);
    // Form data wins over _postData, which is sent as JSON; with neither the request is a plain
    // GET. The headers are added after this choice, since the POST branches make a new request
    // object.
    if (!formData.empty()) {
        engine::WebForm form;
        for (const FormDataEntry& entry : formData) form.AddField(entry.key, entry.value.value_or(""));
        request = engine::WebRequest::Post(_requestURL, std::move(form));
    } else if (_postData && !_postData->empty()) {
        request = engine::WebRequest::PostBody(_requestURL, *_postData, "application/json");
    }
    for (const auto& [name, value] : formHeaders) request.SetRequestHeader(name, value);
    _halvoWebRequest = engine::WebTransfer::Send(request, static_cast<eHandler>(expectedHandler()));
    debugLog("Request sent [" + _requestURL + "]");
}

// ---- The per-frame step --------------------------------------------------------------------------------

void DownloadRequest::ensureUpdateObject() {
    const std::string name = "Download [" + fileName + "]";
    if (_updateObject) {
        _updateObject->SetName(name);
        return;
    }
    engine::GameObject& object = engine::GameObject::Create(name);
    // A scene change would otherwise stop the download's updates.
    engine::DontDestroyOnLoad(&object);
    auto* forwarder = object.AddComponent<UpdateForwarder>();
    // The weak pointer keeps the object from holding the request alive; the locked one holds it
    // through Update, in which a callback may drop the last owner.
    forwarder->OnUpdateFunction = [request = weak_from_this()] {
        if (const std::shared_ptr<DownloadRequest> alive = request.lock()) alive->Update();
    };
    _updateObject = &object;
}

void DownloadRequest::destroyUpdateObject() {
    if (_updateObject) engine::Destroy(_updateObject.Get());
    _updateObject.Reset();
}

void DownloadRequest::Update() {
    if (doVerboseDebug) {
        debugLog("Updating [" + std::string(engine::EnumName(_downloadLocation)) + "] download using [" +
                 std::string(engine::EnumName(_downloadLibraryUsed)) + "]. Current status [" +
                 std::string(engine::EnumName(_currentStatus)) + "]");
    }
    // Comes before the status test: while header information is read, the status is already
    // SUCCEEDED, and the return below would stop it.
    UpdateLocalHeaderInfo();
    if (_currentStatus != DownloadStatus::DOWNLOADING) return;
    UpdateHalvoWebRequestDownload();
    _onUpdateDownload.Raise();
}

bool DownloadRequest::updateTimeout(float progress) {
    // Not real bytes but progress in steps of 1/100000: 0.5 gives 50000, logged as 50%. A gain too
    // small to reach the next step counts as no progress.
    const int bytes = static_cast<int>(std::floor(progress * 100000.0f));
    if (bytes == _lastBytes) {
        _timeoutTimer += engine::Time::UnscaledDeltaTime();
        if (doVerboseDebug) {
            debugLog("Updating timeout [" + OneDecimal(_timeoutTimer) + "/" +
                     engine::text::FormatFloat(_requestTimeout) + "]");
        }
    } else {
        _timeoutTimer = 0;
        if (doVerboseDebug) debugLog("Updating progress [" + std::to_string(bytes / 1000) + "%]");
    }
    _lastBytes = bytes;
    // A negative limit switches the timeout off.
    return _requestTimeout >= 0 && _timeoutTimer > _requestTimeout;
}

void DownloadRequest::UpdateHalvoWebRequestDownload() {
    if (!_halvoWebRequest) {
        _currentStatus = DownloadStatus::FAILED;
        debugLog("Download became null.");
        fail();
        return;
    }
    const bool stalled = updateTimeout(_halvoWebRequest->DownloadProgress());
    const std::optional<std::string>& error = _halvoWebRequest->Error();
    // A stall is tested first, then an error; a transfer counts as finished only when both the
    // data and its handler are done.
    if (stalled) {
        rejectAttempt("Timed out after [" + engine::text::FormatFloat(_requestTimeout) + "] seconds.");
    } else if (error) {
        // The message copies the error text before a retry disposes of the transfer that holds it.
        rejectAttempt("Error [" + *error + "]");
    } else if (_halvoWebRequest->IsDone() && _halvoWebRequest->IsHandlerDone()) {
        acceptResponse();
    }
}

void DownloadRequest::acceptResponse() {
    _hasBeenDownloaded = true;
    debugLog("Download complete. Response code [" + std::to_string(_halvoWebRequest->ResponseCode()) + "]");
    // Headers are copied before the checks and the cache write, because cacheHeaderInfo and the
    // expiry date read this copy.
    copyResponseHeaders();
    if (_assetTypeExpected == EDownloadAssetType::ASSET_BUNDLE) {
        _assetBundleFromHalvoWebRequest = _halvoWebRequest->Handler() == eHandler::ASSET_BUNDLE
                                              ? _halvoWebRequest->GetAssetBundle()
                                              : engine::AssetBundle::LoadFromMemory(_halvoWebRequest->Data());
    }
    // A partial body must be turned away before anything is written to the cache.
    if (_halvoWebRequest->ResponseCode() == 206) {
        rejectAttempt("Download had response code 206 ( partial content )");
        return;
    }
    const std::shared_ptr<engine::Texture> texture = _halvoWebRequest->GetTexture();
    // A texture of exactly 8 by 8 pixels is taken for a failed download, so a real image of that
    // size needs doFail8x8Textures off.
    if (doFail8x8Textures && texture && texture->Width() == 8 && texture->Height() == 8) {
        rejectAttempt("Download had 8x8 pixel texture. Assuming failed/corrupt download.");
        return;
    }
    // A bundle handler has no bytes to store. For the other handlers the headers are written only
    // after the data succeeded.
    const bool keepsBytes = _halvoWebRequest->Handler() != eHandler::ASSET_BUNDLE;
    if ((keepsBytes && !cacheDownload(_halvoWebRequest->Data())) || !cacheHeaderInfo()) {
        // The download itself is good: its caller gets it. What the failed write left behind goes, so that
        // no copy stands beside the headers of another fetch.
        engine::FileSystem::DeleteFile(localFilePath);
        engine::FileSystem::DeleteFile(_persistantHeaderInfoFilePath);
    }
    // Must be set before post-processing, since parseDownloadTime does nothing in another status.
    _currentStatus = DownloadStatus::SUCCEEDED;
    postProcessResponse();
}

// numAttempts counts retries, so maxAttempts of 2 allows three transfers: 0 and 1 lead to another
// try, 2 ends in fail().
void DownloadRequest::rejectAttempt(const std::string& message) {
    debugLog(message);
    if (numAttempts < maxAttempts) {
        retry();
    } else {
        _currentStatus = DownloadStatus::FAILED;
        fail();
    }
}

// Goes straight to the same source; through download() the count would return to 0 and the retries
// would not end.
void DownloadRequest::retry() {
    debugLog("Retrying download...");
    ++numAttempts;
    if (_downloadLocation == DownloadLocation::REMOTE) {
        startRemoteDownload();
    } else {
        startLocalDownload();
    }
}

// The first of several headers with the same exact name is kept. The table exists afterwards even
// if nothing was received.
void DownloadRequest::copyResponseHeaders() {
    const std::optional<engine::WebTransfer::Headers>& received = _halvoWebRequest->ResponseHeaders();
    _responseHeaders.emplace();
    if (!received) return;
    for (const auto& [name, value] : *received) {
        if (FindHeader(_responseHeaders, name) == nullptr) _responseHeaders->emplace_back(name, value);
    }
}

// ---- Ends ----------------------------------------------------------------------------------------------

void DownloadRequest::success() {
    // A local copy needs its stored headers before its age can be judged. This pass ends here, and
    // endLocalHeaderInfo calls success() again with the check marked as done.
    if (doLocalHeaderInfo && !_hasCheckedForLocalHeaderInfo && _downloadLocation != DownloadLocation::REMOTE) {
        fetchLocalHeaderInfo();
        return;
    }
    parseDownloadTime();
    // The date and timeout flags are cleared so that the next copy's headers are parsed instead of
    // keeping the old result.
    const auto startAgain = [this] {
        destroyUpdateObject();
        _hasPreprocessed = false;
        _hasDLDateBeenSet = false;
        _hasCacheTimeoutBeenSet = false;
        _hasBeenDownloaded = false;
        _hasEncounteredFatalError = false;
    };
    if (_downloadLocation == DownloadLocation::LOCAL_STREAMING && doUseCacheTimeout && !_pIsCacheInDate()) {
        debugLog("Streaming assets copy was out of date. Checking persistant location");
        startAgain();
        hasTriedStreamingAssets = true;
        download();
        return;
    }
    if (_downloadLocation == DownloadLocation::LOCAL_PERSISTANT && doUseCacheTimeout && !_pIsCacheInDate()) {
        debugLog("Locally cached copy was out of date. Downloading remotely");
        startAgain();
        hasTriedStreamingAssets = false;
        // Leads download() past the stale file to the network, and stays off until it is set
        // again. A remote result is not tested for age here, so the round ends after one refetch.
        doLocalDownload = false;
        doLocalHeaderInfo = false;
        download();
        return;
    }
    // Removed before the callbacks, so that a download started in one of them keeps its own update
    // object.
    destroyUpdateObject();
    // A callback may let go of the last hold on the request.
    const std::shared_ptr<DownloadRequest> keepAlive = weak_from_this().lock();
    _onSuccessCallBack.Raise(*this);
}

// A packaged file that cannot be read is not the end: the flag sends download() on to the network,
// or to a final failure if remote is off. The flag also keeps this step from repeating.
void DownloadRequest::fail() {
    if (!hasTriedStreamingAssets && _downloadLocation == DownloadLocation::LOCAL_STREAMING) {
        hasTriedStreamingAssets = true;
        download();
        return;
    }
    debugLog("Request failed [" + _pErrorString().value_or("null") + "]");
    destroyUpdateObject();
    const std::shared_ptr<DownloadRequest> keepAlive = weak_from_this().lock();
    _onFailCallback.Raise(*this);
}

// ---- Header-info files ---------------------------------------------------------------------------------

void DownloadRequest::fetchLocalHeaderInfo() {
    // Set before the read begins, so that success() does not ask for the headers a second time.
    _hasCheckedForLocalHeaderInfo = true;
    _lastBytes = 0;
    _timeoutTimer = 0;
    ensureUpdateObject();
    const std::string url = _downloadLocation == DownloadLocation::LOCAL_PERSISTANT
                                ? FileHelper::AddLocalFileUrlScheme(_persistantHeaderInfoFilePath)
                                : "jar:" + FileHelper::AddLocalFileUrlScheme(_streamingHeaderInfoFilePath);
    debugLog("Fetching local header info from [" + url + "]");
    _localHeaderInfoDownload_HalvoWebRequest = engine::WebTransfer::Get(url, eHandler::BUFFER);
}

void DownloadRequest::UpdateLocalHeaderInfo() {
    // A failed read is not fatal. The copy goes on through success() with just the headers already
    // held, and without Cache-Control among them it is accepted whatever its age.
    const std::shared_ptr<engine::WebTransfer> read = _localHeaderInfoDownload_HalvoWebRequest;
    if (!read) return;
    if (read->Error()) {
        debugLog("local header file download failed. Error [" + *read->Error() + "]");
        endLocalHeaderInfo(false);
    } else if (!read->IsDone() && updateTimeout(read->DownloadProgress())) {
        debugLog("local header file download failed. Timed out.");
        endLocalHeaderInfo(false);
    } else if (read->IsDone()) {
        endLocalHeaderInfo(true);
    }
}

void DownloadRequest::endLocalHeaderInfo(bool received) {
    // Taken out of the member first, so Update does not handle the same read twice.
    const std::shared_ptr<engine::WebTransfer> read = std::exchange(_localHeaderInfoDownload_HalvoWebRequest, nullptr);
    const std::string text = received ? read->Text() : std::string();
    if (received && text.empty()) debugLog("local header file download succeeded but was empty!");
    if (!text.empty()) {
        readLocalHeaderInfo(text);
    } else {
        read->Dispose();
    }
    destroyUpdateObject();
    success();
}

// Reads the quoted texts in turn as name and value: "Date":"x","Age":"5" gives Date x and Age 5.
// Headers already in the table are not replaced. Line breaks, tabs and braces are removed first,
// also inside values.
void DownloadRequest::readLocalHeaderInfo(std::string_view text) {
    std::string cleaned(text);
    ReplaceAll(cleaned, NEW_LINE, "");
    for (const char removed : {TAB, '{', '}'}) std::erase(cleaned, removed);
    debugLog("Local header file downloaded. [" + cleaned + "]");
    if (!_responseHeaders) _responseHeaders.emplace();
    std::optional<std::string> pendingName;
    size_t open = cleaned.find(QUOTE);
    while (open != std::string::npos) {
        const size_t close = cleaned.find(QUOTE, open + 1);
        if (close == std::string::npos) break;
        std::string quoted = cleaned.substr(open + 1, close - open - 1);
        if (!pendingName) {
            // Skipping an empty name keeps the pairs in step when a value holds quotes itself:
            // "ETag":""abc"" reads as ETag with an empty value, then an empty text that is passed
            // over.
            if (!quoted.empty()) pendingName = std::move(quoted);
        } else {
            if (FindHeader(_responseHeaders, *pendingName) == nullptr) {
                _responseHeaders->emplace_back(std::move(*pendingName), std::move(quoted));
            }
            pendingName.reset();
        }
        open = cleaned.find(QUOTE, close + 1);
    }
}

bool DownloadRequest::ensureDataPathExists() {
    if (engine::FileSystem::DirectoryExists(_dataPath)) return true;
    debugLog("Directory [" + _dataPath + "] did not exist, attempting to Create.");
    if (engine::FileSystem::CreateDirectories(_dataPath)) return true;
    engine::Log::Error("Failed to Create directory, EXEPTION: the folder " + _dataPath + " could not be made");
    return false;
}

// True also when there is nothing to write, so false means that the folder or file failed, on
// which acceptResponse deletes the copy and its headers.
bool DownloadRequest::cacheDownload(const std::vector<uint8_t>& bytes) {
    if (!doCacheDownload || _downloadLocation != DownloadLocation::REMOTE || fileName.empty()) return true;
    debugLog("Download complete. Writing download to file [" + localFilePath + "]");
    if (!ensureDataPathExists()) return false;
    // The atomic write keeps a half-written file from being found by hasLocalFile later.
    if (!engine::FileSystem::WriteFileAtomically(localFilePath, bytes)) {
        engine::Log::Error("Failed to write download [" + displayName() + "] to file! Error [the file " +
                           localFilePath + " could not be written]");
        return false;
    }
    return true;
}

bool DownloadRequest::cacheHeaderInfo() {
    if (!doCacheHeaderInfo || _downloadLocation != DownloadLocation::REMOTE || fileName.empty()) return true;
    std::string text = "{";
    if (_responseHeaders) {
        for (const auto& [name, value] : *_responseHeaders) {
            text.append(NEW_LINE).append(1, TAB).append(1, QUOTE).append(name).append("\":\"").append(value);
            text.append(1, QUOTE).append(",");
        }
    }
    if (text.ends_with(',')) text.pop_back();
    text += std::string(NEW_LINE) + "}";
    debugLog("Header info save location [" + _persistantHeaderInfoFilePath + "]");
    if (!ensureDataPathExists()) return false;
    const std::span bytes(reinterpret_cast<const uint8_t*>(text.data()), text.size());
    if (!engine::FileSystem::WriteFileAtomically(_persistantHeaderInfoFilePath, bytes)) {
        engine::Log::Error("Failed to write header info to file! Error [the file " + _persistantHeaderInfoFilePath +
                           " could not be written]");
        return false;
    }
    return true;
}

// ---- Expiry ----------------------------------------------------------------------------------------------

void DownloadRequest::parseDownloadTime() {
    // Before a success the values are not worked out and not marked as done, so a later call can
    // still do it.
    if (_currentStatus != DownloadStatus::SUCCEEDED) return;
    if (!_hasDLDateBeenSet) {
        const std::string* date = FindExpiryHeader(_responseHeaders, DATE_KEY);
        std::optional<engine::DateTime> parsed;
        if (date != nullptr) {
            parsed = engine::DateTime::ParseRfc1123(engine::text::TrimWhitespace(*date));
            if (!parsed) parsed = engine::DateTime::Parse(*date);
        }
        // Without a readable Date header the copy counts as downloaded now, so its lifetime starts
        // here.
        _downloadTime = parsed ? parsed->ToLocalTime() : DeviceLocalNow();
        _hasDLDateBeenSet = true;
    }
    if (_hasCacheTimeoutBeenSet) return;
    const std::string* cacheControl = FindExpiryHeader(_responseHeaders, CACHE_CONTROL_KEY);
    // No Cache-Control means no expiry: doUseCacheTimeout goes off, so success() accepts the copy
    // although _pIsCacheInDate answers false.
    if (cacheControl == nullptr) {
        _cacheTimeout = engine::TimeSpan();
        doUseCacheTimeout = false;
    } else {
        // Starts out as expired, and each matching part overwrites the one before: "public,
        // max-age=3600" gives an hour, "max-age=60, no-cache" gives -1, and "no-cache, max-age=60"
        // gives 60 seconds.
        _cacheTimeout = engine::TimeSpan::FromSeconds(-1);
        size_t start = 0;
        for (;;) {
            const size_t end = cacheControl->find(',', start);
            const std::string_view part = std::string_view(*cacheControl).substr(start, end - start);
            if (part.find(MAX_AGE_KEY) != std::string_view::npos) {
                const size_t equals = part.find('=');
                // Just one equals sign is accepted; an unreadable number or 0 becomes -1 and so
                // expired.
                if (equals != std::string_view::npos && part.find('=', equals + 1) == std::string_view::npos) {
                    int seconds = engine::text::ParseInt32(part.substr(equals + 1)).value_or(0);
                    if (seconds == 0) seconds = -1;
                    _cacheTimeout = engine::TimeSpan::FromSeconds(seconds);
                }
            } else if (part.find("no-cache") != std::string_view::npos ||
                       part.find("no-store") != std::string_view::npos) {
                _cacheTimeout = engine::TimeSpan::FromSeconds(-1);
            }
            if (end == std::string::npos) break;
            start = end + 1;
        }
    }
    _hasCacheTimeoutBeenSet = true;
}

engine::DateTime DownloadRequest::_pDownloadDate() {
    parseDownloadTime();
    return _downloadTime;
}

engine::TimeSpan DownloadRequest::_pCacheTimeout() {
    parseDownloadTime();
    return _cacheTimeout;
}

// A copy fetched at 12:00 with 3600 seconds is in date until just before 13:00. A timeout of 0 or
// less is out of date at once.
bool DownloadRequest::_pIsCacheInDate() {
    parseDownloadTime();
    return _cacheTimeout > engine::TimeSpan() && DeviceLocalNow() < _downloadTime + _cacheTimeout;
}

// ---- Results and helpers -------------------------------------------------------------------------------

std::optional<std::string> DownloadRequest::_pResponseString() const {
    // None means there is no transfer; an empty text can mean unfinished, failed or handled as
    // something other than a buffer.
    if (!_halvoWebRequest) return std::nullopt;
    if (_halvoWebRequest->IsDone() && _halvoWebRequest->Handler() == eHandler::BUFFER && !_halvoWebRequest->Error()) {
        return _halvoWebRequest->Text();
    }
    return std::string();
}

std::shared_ptr<engine::Texture> DownloadRequest::_pResponseTexture() const {
    return _halvoWebRequest && _halvoWebRequest->IsHandlerDone() ? _halvoWebRequest->GetTexture() : nullptr;
}

std::shared_ptr<engine::AssetBundle> DownloadRequest::_pAssetBundle() const {
    return _halvoWebRequest ? _assetBundleFromHalvoWebRequest : nullptr;
}

float DownloadRequest::_pDecimalProgress() const {
    return _halvoWebRequest ? _halvoWebRequest->DownloadProgress() : 0.0f;
}

std::optional<std::string> DownloadRequest::_pErrorString() const {
    // Asked first, because a stall is found by this class and the transfer itself may hold no
    // error for it.
    if (_requestTimeout >= 0 && _timeoutTimer > _requestTimeout) return "Download request timed out";
    return _halvoWebRequest ? _halvoWebRequest->Error() : std::nullopt;
}

bool DownloadRequest::hasLocalFile() const { return engine::FileSystem::FileExists(localFilePath); }
bool DownloadRequest::hasLocalHeaderFile() const {
    return engine::FileSystem::FileExists(_persistantHeaderInfoFilePath);
}
bool DownloadRequest::hasLocalStreamingFile() const { return engine::FileSystem::FileExists(streamingFilePath); }
bool DownloadRequest::hasLocalStreamingHeaderFile() const {
    return engine::FileSystem::FileExists(_streamingHeaderInfoFilePath);
}

std::string DownloadRequest::_pRequestURLWithFormData() const {
    if (formData.empty()) return _requestURL;
    std::string url = _requestURL + "?";
    for (size_t i = 0; i < formData.size(); ++i) {
        if (i > 0) url += "&";
        url += formData[i].key + "=" + formData[i].value.value_or("");
    }
    return url;
}

// The first entry of the key decides. If it has no value, none is returned and not defaultValue,
// which is for a missing key.
std::optional<std::string> DownloadRequest::FindFormData(std::string_view key,
                                                         std::optional<std::string> defaultValue) const {
    for (const FormDataEntry& entry : formData) {
        if (entry.key == key) return entry.value;
    }
    return defaultValue;
}

// Makes the request ready to preprocess and download again. The last transfer, the source switches
// and the attempt count are left; download() resets the count itself.
void DownloadRequest::ClearDownload() {
    destroyUpdateObject();
    hasTriedStreamingAssets = false;
    _hasPreprocessed = false;
    _hasDLDateBeenSet = false;
    _hasCacheTimeoutBeenSet = false;
    _hasBeenDownloaded = false;
    _hasEncounteredFatalError = false;
}

// For a caller that rejects the content after a success. It uses up the same attempts as failed
// transfers, and the retry makes a new update object.
void DownloadRequest::FailedExternalVarification() {
    engine::Log::Info("Download has failed external verification.");
    if (numAttempts < maxAttempts) {
        retry();
    } else {
        _currentStatus = DownloadStatus::FAILED;
        fail();
    }
}

// HTTP/1.1 404 Not Found gives 404. Fewer than three parts or a second part that is no number
// gives 0.
int DownloadRequest::parseResponseCode(std::string_view statusLine) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (;;) {
        const size_t end = statusLine.find(' ', start);
        parts.push_back(statusLine.substr(start, end - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    if (parts.size() < 3) {
        engine::Log::Info("invalid response status: " + std::string(statusLine));
        return 0;
    }
    const std::optional<int32_t> code = engine::text::ParseInt32(parts[1]);
    if (!code) {
        engine::Log::Info("invalid response code: " + std::string(parts[1]));
        return 0;
    }
    return *code;
}

void DownloadRequest::CreateDownloadHandler() {
    if (!_halvoWebRequest) {
        engine::Log::Error(std::string(LOG_TAG) + "_halvoWebRequest is null");
        return;
    }
    // This engine's client makes the handler with the transfer: a new transfer of the same address takes the
    // handler of the expected type.
    _halvoWebRequest = engine::WebTransfer::Get(_halvoWebRequest->Url(), static_cast<eHandler>(expectedHandler()));
}

void DownloadRequest::debugLog(const std::string& message) const {
    if (doDebug || doVerboseDebug) engine::Log::Info("DownloadRequest: " + message);
}

// ---- Presets ---------------------------------------------------------------------------------------------

void DownloadRequest::SetSources(bool remote, bool local, bool localHeaderInfo, bool cache, bool cacheHeaderInfo) {
    doRemoteDownload = remote;
    doLocalDownload = local;
    doLocalHeaderInfo = localHeaderInfo;
    doCacheDownload = cache;
    doCacheHeaderInfo = cacheHeaderInfo;
}

// Cached and packaged copies are tried, with their header files; the network is not used.
DownloadRequest_LocalOnly::DownloadRequest_LocalOnly() { SetSources(false, true, true, false, false); }

DownloadRequest_RemoteOnly::DownloadRequest_RemoteOnly() { SetSources(true, false, false, false, false); }

// Writes file and headers to the cache but does not read them: with local off each download goes
// to the network.
DownloadRequest_RemoteWCaching::DownloadRequest_RemoteWCaching() { SetSources(true, false, false, true, true); }

}  // namespace BraskEngine
