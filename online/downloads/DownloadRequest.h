#pragma once

#include "online/downloads/FormDataEntry.h"
#include "online/downloads/IWebRequest.h"

#include "framework/core/UpdateForwarder.h"
#include "framework/services/LocalFileDownloads.h"

#include "engine/core/Delegate.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/time/DateTime.h"
#include "engine/time/TimeSpan.h"

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {
class AssetBundle;
class Texture;
class WebTransfer;
}  // namespace engine

namespace BraskEngine {

// Where the current attempt of a download request reads from.
enum class DownloadLocation { REMOTE = 0, LOCAL_PERSISTANT = 1, LOCAL_STREAMING = 2 };
ENGINE_ENUM_NAMES(DownloadLocation, REMOTE, LOCAL_PERSISTANT, LOCAL_STREAMING)

// The HTTP back end of a request; every request uses the engine's client.
enum class EDownloadLibrary { HALVO = 0, UNIWEB = 1, HALVO_WEBREQUEST = 2 };
ENGINE_ENUM_NAMES(EDownloadLibrary, HALVO, UNIWEB, HALVO_WEBREQUEST)

// One fetch of one URL: from a local copy (first the persistent cache copy, then the copy packed into the
// application's package), else from the network, each step skipped when its flag forbids it. A local copy
// is judged by its header-info file ("<copy>_headerInfo.txt": the response headers DATE and CACHE-CONTROL
// of the fetch that made it) and passed over when it is out of date; failed attempts are tried again up
// to maxAttempts times; the outcome comes through onSuccessCallBack or onFailCallback, once per run.
// While it runs, a hidden object "Download [<fileName>]" steps it once per frame. Normally the global
// download queue sends it.
//
// The local copies of a URL are named after it: the URL with "://", ".", "/", "?", "&" and "=" each
// replaced by "_", followed by "_" and a 64-bit hash of the whole URL in hexadecimal, so that two URLs
// never share a copy. A name over 200 bytes, or holding a character outside [A-Za-z0-9_%~:-], is
// refused (empty): such a URL has no local copies and nothing of it is cached, so no name can leave its
// folder. A good network answer whose cache write fails still succeeds; the half-written copy is removed.
// The expiry headers DATE and CACHE-CONTROL are found without regard to the case of their names.
//
// Network attempts go through the engine's HTTP client (engine::WebTransfer::Send): a GET, a form POST
// when there are form fields, a JSON POST of _postData otherwise; formHeaders are its request headers.
//   auto request = std::make_shared<DownloadRequest_LocalOnly>();
//   request->requestUrl(FileHelper::AddLocalFileUrlScheme(path));
//   request->SetAssetType(EDownloadAssetType::ASSET_BUNDLE);
//   GlobalDownloadQueue::_pInstance()->Download(request, {});
class DownloadRequest : public IWebRequest,
                        public LocalFileDownloads::IRequest,
                        public std::enable_shared_from_this<DownloadRequest> {
public:
    static constexpr const char* LOG_TAG = "[DownloadRequest] ";
    static constexpr float DEFAULT_TIMEOUT = 2.5f;
    static constexpr int MAX_RETRYS = 3;
    static constexpr const char* ASSET_BUNDLE_DEFAULT_FILETYPE = ".halvo3d";
    static constexpr const char* ASSET_BUNDLE_MOBILE_FILETYPE = ".assetbundle";
    static constexpr const char* NEW_LINE = "\r\n";
    static constexpr char TAB = '\t';
    static constexpr char QUOTE = '"';
    static constexpr const char* DATE_KEY = "DATE";
    static constexpr const char* CACHE_CONTROL_KEY = "CACHE-CONTROL";
    static constexpr const char* MAX_AGE_KEY = "max-age";
    static constexpr std::array<std::string_view, 6> URL_FILENAME_PARTS_TO_REPLACE = {"://", ".", "/", "?", "&", "="};
    static constexpr const char* URL_FILENAME_REPLACEMENT = "_";
    // The longest cache file name, in bytes; a longer one is refused.
    static constexpr size_t MAX_FILE_NAME_LENGTH = 200;

    // Response headers with their exact names, in the order received.
    using HeaderTable = std::vector<std::pair<std::string, std::string>>;

    DownloadRequest();
    ~DownloadRequest() override;
    DownloadRequest(const DownloadRequest&) = delete;
    DownloadRequest& operator=(const DownloadRequest&) = delete;

    // ---- Open to callers -------------------------------------------------------------------------
    std::string fileName;
    // A name for log texts only.
    std::optional<std::string> requestName;
    std::string localFilePath;
    std::string streamingFilePath;
    std::vector<FormDataEntry> formData;
    std::optional<std::string> _postData;
    std::map<std::string, std::string> formHeaders;
    bool doDebug = false;
    bool doVerboseDebug = false;
    // Seconds without progress after which an attempt has stalled; negative: never.
    float _requestTimeout = DEFAULT_TIMEOUT;
    bool doRemoteDownload = true;
    bool doLocalDownload = true;
    bool doLocalHeaderInfo = true;
    bool doCacheDownload = true;
    bool doCacheHeaderInfo = true;
    bool doUseCacheTimeout = true;
    bool doFail8x8Textures = false;
    int downloadSize = 0;
    // Retries made in the current run, and those allowed after the first attempt.
    int numAttempts = 0;
    int maxAttempts = MAX_RETRYS;
    // The packaged copy has been tried (or passed over).
    bool hasTriedStreamingAssets = false;

    // ---- Events --------------------------------------------------------------------------------------
    engine::Event<DownloadRequest&>& onSuccessCallBack() { return _onSuccessCallBack; }
    engine::Event<DownloadRequest&>& onFailCallback() { return _onFailCallback; }
    // Subscribers may rewrite the request URL.
    engine::Event<std::string&>& _pOnParseUrl() { return _onParseUrl; }
    // Every frame while downloading.
    engine::Event<>& _pOnUpdateDownload() { return _onUpdateDownload; }

    // ---- The request -----------------------------------------------------------------------------------
    const std::string& requestUrl() const { return _requestURL; }
    // A URL other than the one set derives the request URL, the cache file name and the file paths again.
    void requestUrl(const std::string& url);
    const std::string& dataPath() const { return _dataPath; }
    void dataPath(const std::string& folder);
    // Logs "[DownloadRequest] Asset type expected: <TYPE>".
    void SetAssetType(EDownloadAssetType type);
    void download();

    void Send() override { download(); }
    void Add_pOnResult(engine::Delegate<void()> onResult) override;
    // Not supported: throws engine::NotImplementedError.
    void Remove_pOnResult(const engine::Delegate<void()>& onResult) override;
    std::string ToString() const override { return TypeName(); }

    // ---- Results ----------------------------------------------------------------------------------------
    // None without an engine request; the body as text when the attempt is done without an error; else
    // the empty text.
    std::optional<std::string> _pResponseString() const;
    std::shared_ptr<engine::Texture> _pResponseTexture() const;
    std::shared_ptr<engine::AssetBundle> _pAssetBundle() const override;
    bool _pHasResponse() const { return static_cast<bool>(_halvoWebRequest); }
    float _pDecimalProgress() const;
    // "Download request timed out" after a stall; else the engine request's error (none without one).
    std::optional<std::string> _pErrorString() const;
    DownloadStatus _pCurrentStatus() const override { return _currentStatus; }
    DownloadLocation _pDownloadLocation() const { return _downloadLocation; }
    bool _pHasBeenDownloaded() const { return _hasBeenDownloaded; }
    bool _pHasEncounteredFatalError() const { return _hasEncounteredFatalError; }
    const std::optional<HeaderTable>& _pResponseHeaders() const { return _responseHeaders; }
    bool hasLocalFile() const;
    bool hasLocalHeaderFile() const;
    bool hasLocalStreamingFile() const;
    bool hasLocalStreamingHeaderFile() const;

    // Expiry of the copy: when it was fetched and for how long it stays fresh, worked out on first use
    // once the request has succeeded.
    engine::DateTime _pDownloadDate();
    engine::TimeSpan _pCacheTimeout();
    // Fresh while the timeout is above 0 and the device's local time is before download date + timeout.
    bool _pIsCacheInDate();

    // The request URL, with "?" and key=value pairs joined by "&" when there are form fields (unescaped).
    std::string _pRequestURLWithFormData() const;
    std::optional<std::string> FindFormData(std::string_view key, std::optional<std::string> defaultValue) const;
    // Ready to be sent again: the per-frame object goes, the progress flags are cleared.
    void ClearDownload();
    // A caller that checks the result itself rejects it: tried again while retries are left, else failed.
    void FailedExternalVarification();
    // The code in an HTTP status line ("HTTP/1.1 200 OK"); 0, logged, when there is none.
    static int parseResponseCode(std::string_view statusLine);
    // Makes the response handler of the current engine request again for the expected type.
    void CreateDownloadHandler();

    static std::string GenerateFileNameFromURL(std::string_view url);
    static std::string makeLocalHeaderFilePath(std::string_view path);

protected:
    // The class's name, the request's text form.
    virtual std::string TypeName() const { return "DownloadRequest"; }
    // The flags of a preset.
    void SetSources(bool remote, bool local, bool localHeaderInfo, bool cache, bool cacheHeaderInfo);
    virtual void preProcessRequest();
    virtual void postProcessResponse();
    void onPreProcessComplete();
    void onPostProcessComplete();

private:
    void parseURL();
    void startLocalDownload();
    void startRemoteDownload();
    void ensureUpdateObject();
    void destroyUpdateObject();
    void Update();
    // Whether the attempt has stalled, with the progress seen now.
    bool updateTimeout(float progress);
    void UpdateHalvoWebRequestDownload();
    void UpdateLocalHeaderInfo();
    void acceptResponse();
    void rejectAttempt(const std::string& message);
    void retry();
    void success();
    void fail();
    void fetchLocalHeaderInfo();
    void endLocalHeaderInfo(bool received);
    void copyResponseHeaders();
    void readLocalHeaderInfo(std::string_view text);
    void parseDownloadTime();
    bool cacheDownload(const std::vector<uint8_t>& bytes);
    bool cacheHeaderInfo();
    bool ensureDataPathExists();
    int expectedHandler() const;
    void debugLog(const std::string& message) const;
    std::string displayName() const { return requestName.value_or("null"); }

    std::shared_ptr<engine::WebTransfer> _halvoWebRequest;
    std::shared_ptr<engine::WebTransfer> _localHeaderInfoDownload_HalvoWebRequest;
    engine::Event<DownloadRequest&> _onSuccessCallBack;
    engine::Event<DownloadRequest&> _onFailCallback;
    engine::Event<std::string&> _onParseUrl;
    engine::Event<> _onUpdateDownload;
    DownloadLocation _downloadLocation = DownloadLocation::REMOTE;
    std::optional<HeaderTable> _responseHeaders;
    engine::Ref<engine::GameObject> _updateObject;
    engine::DateTime _downloadTime;
    engine::TimeSpan _cacheTimeout;
    std::string _dataPath;
    std::string _streamingPath;
    std::string _rawURL;
    std::string _requestURL;
    std::string _persistantHeaderInfoFilePath;
    std::string _streamingHeaderInfoFilePath;
    int _lastBytes = 0;
    float _timeoutTimer = 0;
    bool _hasBeenDownloaded = false;
    bool _hasEncounteredFatalError = false;
    bool _hasPreprocessed = false;
    bool _hasCheckedForLocalHeaderInfo = false;
    bool _hasDLDateBeenSet = false;
    bool _hasCacheTimeoutBeenSet = false;
    DownloadStatus _currentStatus = DownloadStatus::NOT_DOWNLOADING;
    EDownloadLibrary _downloadLibrary = EDownloadLibrary::HALVO_WEBREQUEST;
    EDownloadLibrary _downloadLibraryUsed = EDownloadLibrary::HALVO_WEBREQUEST;
    EDownloadAssetType _assetTypeExpected = EDownloadAssetType::NONE;
    std::shared_ptr<engine::AssetBundle> _assetBundleFromHalvoWebRequest;
};

// Reads only the local copies of a file (the persistent one, else the packaged one, each with its
// header-info file); never the network, and writes no cache.
class DownloadRequest_LocalOnly final : public DownloadRequest {
public:
    DownloadRequest_LocalOnly();

protected:
    std::string TypeName() const override { return "DownloadRequest_LocalOnly"; }
};

// The network only, writing no cache.
class DownloadRequest_RemoteOnly final : public DownloadRequest {
public:
    DownloadRequest_RemoteOnly();

protected:
    std::string TypeName() const override { return "DownloadRequest_RemoteOnly"; }
};

// The network only, writing the body and its headers into the cache.
class DownloadRequest_RemoteWCaching final : public DownloadRequest {
public:
    DownloadRequest_RemoteWCaching();

protected:
    std::string TypeName() const override { return "DownloadRequest_RemoteWCaching"; }
};

}  // namespace BraskEngine
