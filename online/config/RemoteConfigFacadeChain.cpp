// The fetch chain of RemoteConfigFacade: the start-up job, the order of the files, their URLs and the
// fetch of one text file with its fallback to the cached copy.
#include "online/config/RemoteConfigFacade.h"

#include "online/downloads/DownloadRequest.h"
#include "online/downloads/GlobalDownloadQueue.h"
#include "online/internet/InternetCheckFacade.h"
#include "utilities/json/JsonExtensions.h"

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/DeviceStore.h"
#include "engine/runtime/Engine.h"

#include <memory>

namespace BraskEngine::BaaS {

namespace {

void Warn(const std::string& message) { engine::Log::Warning(std::string(RemoteConfigFacade::LOG_TAG) + message); }

// The search resumes behind the inserted text, so a replacement that itself contains the part is
// not expanded again and the loop still ends.
void ReplaceAll(std::string& text, std::string_view part, std::string_view replacement) {
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + replacement.size())) {
        text.replace(at, part.size(), replacement);
    }
}

// One "/" between the parts unless the left one ends with a separator; backslashes become "/".
std::string Join(std::string left, std::string_view right) {
    // An empty left part gets no separator: Join("", "streams.json") stays "streams.json" and does
    // not become "/streams.json". A trailing backslash counts as a separator here because the
    // replacement below turns it into "/".
    if (!left.empty() && !left.ends_with('/') && !left.ends_with('\\')) left += '/';
    left += right;
    ReplaceAll(left, "\\", "/");
    return left;
}

// With the default pattern "versions/v%VER%" and the value "3" this gives "versions/v3". A pattern
// without the wildcard comes back unchanged, so all ids would then share one folder.
std::string WithWildcard(std::string pattern, std::string_view wildcard, std::string_view value) {
    ReplaceAll(pattern, wildcard, value);
    return pattern;
}

}  // namespace

// The state is set before Init because Init may complete before it returns, as it does when the
// configuration is ready already; setting it afterwards would overwrite FINISHED.
void RemoteConfigFacade::OnStartInitialising() {
    _initState = InitialisationState::INITIALISING;
    Init({this, [this] {
              // The flag is read when the chain ends, not when it starts, so the processing that
              // onAllDataReady does just before can still influence it. While it is set the state
              // stays INITIALISING, which is what OnUpdateInitialising keeps returning.
              if (!_isBlockInitQueue) _initState = InitialisationState::FINISHED;
          }});
}

void RemoteConfigFacade::Init(const engine::Delegate<void()>& onInitComplete) {
    if (_isConfigDataReady) {
        // The configuration is announced once per run: what was built from it stays consistent with it.
        engine::Log::Warning(std::string(LOG_TAG) + "Init: The configuration is ready already; it stays as it is");
        if (onInitComplete) onInitComplete();
        return;
    }
    // Stored before any job can end, since onAllDataReady takes the callback from this member.
    _onInitComplete = onInitComplete;
    _jobCounter = std::make_unique<JobCounter>(Action(this, &RemoteConfigFacade::onAllDataReady));
    _jobCounter->BeginJob();  // the guard: the counter stays above zero while the chain starts
    // The built-in configuration is read before any fetch, so a fetched one replaces it and it
    // remains in force when the fetch brings nothing usable.
    CheckReadStaticConfig();
    // Must come before the test below, because the device's switches can override the component's
    // settings.
    InitUseRemoteFiles();
    if (_useRemoteConfig || _useRemoteText) {
        // A: streams, then B: versions, then C: segments, then D: the configuration and the text patch.
        checkDownloadData(_pStreamDataUrl(), &RemoteConfigFacade::InitStreams, &RemoteConfigFacade::DownloadStreamData,
                          &RemoteConfigFacade::InitCurrentStream,
                          {this, [this] {
                               checkDownloadData(
                                   _pVersionDataUrl(), &RemoteConfigFacade::InitVersions,
                                   &RemoteConfigFacade::DownloadVersionData, &RemoteConfigFacade::InitCurrentVersion,
                                   {this, [this] {
                                        // The URL is built inside the callback and not up front:
                                        // InitCurrentVersion has run by now, and _currentVersionId
                                        // decides the folder in which the segment file is looked
                                        // up.
                                        checkDownloadData(_pSegmentDataUrl(), &RemoteConfigFacade::InitSegmentation,
                                                          &RemoteConfigFacade::DownloadSegmentData,
                                                          &RemoteConfigFacade::InitCurrentSegment,
                                                          {this, &RemoteConfigFacade::checkDownloadRemoteFiles});
                                    }});
                           }});
    }
    // Releases the guard. When both remote switches are off no other job was begun, so this call
    // alone leads to onAllDataReady; otherwise the last fetch to finish does.
    _jobCounter->EndJob();
}

void RemoteConfigFacade::CheckReadStaticConfig() {
    if (!_useStaticConfig || _staticConfigJson.empty()) return;
    const std::optional<std::string> text = engine::Resources::Current().LoadText(_staticConfigJson);
    // A missing or empty resource leaves _configData as it was.
    if (text && !text->empty()) _configData = Extensions::LoadJson(*text);
}

void RemoteConfigFacade::InitUseRemoteFiles() {
    // The component's own setting is passed as the fallback, so it holds until the device stores a
    // value. A stored 0 switches the feature off and any other number switches it on; the next two
    // lines work the same way.
    _useRemoteConfig = engine::DeviceStore::GetInt("RCM_URC", _useRemoteConfig ? 1 : 0) != 0;
    _useRemoteText = engine::DeviceStore::GetInt("RCM_URT", _useRemoteText ? 1 : 0) != 0;
    _useSegmentation = engine::DeviceStore::GetInt("RCM_USG", _useSegmentation ? 1 : 0) != 0;
}

void RemoteConfigFacade::checkDownloadData(const std::optional<std::string>& url,
                                           void (RemoteConfigFacade::*preDownload)(),
                                           void (RemoteConfigFacade::*download)(const std::string&, const Action&),
                                           void (RemoteConfigFacade::*postDownload)(), const Action& nextAction) {
    // GetRemoteFileUrl gives no URL for an empty file name, so clearing a name in the component
    // drops that step. Neither preDownload nor postDownload runs then, but the chain still moves
    // on.
    if (!url || url->empty()) {
        if (nextAction) nextAction();
        return;
    }
    (this->*preDownload)();
    // Begun before the download starts, so the EndJob in the callback has its match even if the
    // callback comes at once.
    _jobCounter->BeginJob();
    (this->*download)(*url, {this, [this, postDownload, nextAction] {
                                 (this->*postDownload)();
                                 // Runs after postDownload because the next step builds its URL
                                 // from the choice made there.
                                 if (nextAction) nextAction();
                                 // Ended only after the next step has begun its own job, so the
                                 // count does not touch zero between two files. For example, with
                                 // the guard gone and streams pending the count is 1; starting
                                 // versions makes it 2, and this call brings it back to 1.
                                 _jobCounter->EndJob();
                             }});
}

// Runs while the caller's job is still open, so a configuration fetch that finishes at once cannot
// end the run before the text fetch has begun its job. Neither fetch waits for the other, and
// onAllDataReady waits for both.
void RemoteConfigFacade::checkDownloadRemoteFiles() {
    if (const std::optional<std::string> url = _pRemoteConfigUrl(); _useRemoteConfig && url && !url->empty()) {
        _jobCounter->BeginJob();
        DownloadRemoteConfig(*url, {this, [this] { _jobCounter->EndJob(); }});
    }
    if (const std::optional<std::string> url = _pRemoteTextUrl(); _useRemoteText && url && !url->empty()) {
        _jobCounter->BeginJob();
        DownloadRemoteText(*url, {this, [this] { _jobCounter->EndJob(); }});
    }
}

// Reached once all jobs have ended. Both kinds of data are processed before the callback, so
// whoever waits for Init finds the work done.
void RemoteConfigFacade::onAllDataReady() {
    ProcessConfigData();
    ProcessTextData();
    // The member is emptied before the call, so the callback runs once and may itself store a new
    // one through Init without having it cleared afterwards.
    const Action onInitComplete = std::exchange(_onInitComplete, {});
    if (onInitComplete) onInitComplete();
}

// ---- URLs ------------------------------------------------------------------------------------------------

std::string RemoteConfigFacade::ServerRoot() const {
    // The component's root wins over the setting. Without a running engine the root is empty, and
    // Join then yields a relative path.
    if (!_remoteFilesServerRoot.empty()) return _remoteFilesServerRoot;
    const engine::Engine* running = engine::Engine::TryCurrent();
    return running ? running->Settings().GetString(SERVER_ROOT_SETTING) : std::string();
}

// Folders nest in the order stream, version, segment. With root "root", version 3, segmentation on
// and segment "B", the default names give "root/versions/v3/segments/B/balancing.json"; with
// version 0 and the default segment the result is "root/balancing.json".
std::optional<std::string> RemoteConfigFacade::GetRemoteFileUrl(std::string_view fileName, bool isSegmentable,
                                                                bool isStreamable, bool isVersionable) const {
    if (fileName.empty()) return std::nullopt;
    std::string url = ServerRoot();
    if (isStreamable && _pCurrentStreamId() != DEFAULT_STREAM_ID) {
        url = Join(url, WithWildcard(_streamFilesSubDir, STREAM_ID_WILDCARD, _pCurrentStreamId()));
    }
    // Both the unset value -1 and the default version 0 add no folder, so their files lie directly
    // under the part built so far.
    if (isVersionable && _currentVersionId > 0) {
        url = Join(url, WithWildcard(_versionFilesSubDir, VERSION_ID_WILDCARD, std::to_string(_currentVersionId)));
    }
    const std::string segment = _pCurrentSegmentId();
    if (_useSegmentation && isSegmentable && segment != DEFAULT_SEGMENT_ID) {
        url = Join(url, WithWildcard(_segmentFilesSubDir, SEGMENT_ID_WILDCARD, segment));
    }
    return Join(url, fileName);
}

// No folders here: this file is fetched first, before any choice has been made.
std::optional<std::string> RemoteConfigFacade::_pStreamDataUrl() const {
    return GetRemoteFileUrl(_streamDataFileName, false, false, false);
}
std::optional<std::string> RemoteConfigFacade::_pVersionDataUrl() const {
    return GetRemoteFileUrl(_versionDataFileName, false, true, false);
}
// Not segmentable, since this file is what the segment choice is made from.
std::optional<std::string> RemoteConfigFacade::_pSegmentDataUrl() const {
    return GetRemoteFileUrl(_segmentDataFileName, false, true, true);
}
std::optional<std::string> RemoteConfigFacade::_pRemoteConfigUrl() const {
    return GetRemoteFileUrl(_remoteConfigFileName, true, true, true);
}
std::optional<std::string> RemoteConfigFacade::_pRemoteTextUrl() const {
    return GetRemoteFileUrl(_remoteTextFileName, true, true, true);
}

// ---- Fetches -----------------------------------------------------------------------------------------------

void RemoteConfigFacade::DownloadJsonFile(const std::string& url, const Action& onComplete,
                                          void (RemoteConfigFacade::*process)(const JsonNodePtr&)) {
    DownloadTextFile(url, DOnText{this, [this, onComplete, process](const std::optional<std::string>& text) {
                                      // LoadJson gives null for text that does not parse, so each
                                      // process method handed in here must accept a null node.
                                      // Without any text it is not called at all.
                                      if (text && !text->empty()) (this->*process)(Extensions::LoadJson(*text));
                                      // Called whether or not a text arrived; otherwise the step's
                                      // job would stay open and the chain would stop.
                                      if (onComplete) onComplete();
                                  }});
}

void RemoteConfigFacade::DownloadStreamData(const std::string& url, const Action& onComplete) {
    DownloadJsonFile(url, onComplete, &RemoteConfigFacade::ProcessStreamData);
}

void RemoteConfigFacade::DownloadVersionData(const std::string& url, const Action& onComplete) {
    DownloadJsonFile(url, onComplete, &RemoteConfigFacade::ProcessVersionData);
}

void RemoteConfigFacade::DownloadSegmentData(const std::string& url, const Action& onComplete) {
    DownloadJsonFile(url, onComplete, &RemoteConfigFacade::ProcessSegmentData);
}

void RemoteConfigFacade::DownloadRemoteConfig(const std::string& url, const Action& onComplete) {
    DownloadTextFile(url, DOnText{this, [this, onComplete](const std::optional<std::string>& text) {
                                      if (text && !text->empty()) {
                                          JsonNodePtr parsed = Extensions::LoadJson(*text);
                                          if (parsed) {
                                              _configData = std::move(parsed);
                                          } else {
                                              // A broken file must not take the configuration away.
                                              engine::Log::Error(std::string(LOG_TAG) +
                                                                 "DownloadRemoteConfig: The file does not parse; "
                                                                 "the configuration in force stays");
                                          }
                                      }
                                      if (onComplete) onComplete();
                                  }});
}

void RemoteConfigFacade::DownloadRemoteText(const std::string& url, const Action& onComplete) {
    DownloadTextFile(url, DOnText{this, [this, onComplete](const std::optional<std::string>& text) {
                                      // Despite its default name "localisation.txt", the patch
                                      // file is read as JSON.
                                      if (text && !text->empty()) _textData = Extensions::LoadJson(*text);
                                      if (onComplete) onComplete();
                                  }});
}

void RemoteConfigFacade::DownloadTextFile(const std::string& fileUrl, const DOnText& onComplete) {
    const bool online = InternetCheckFacade::_pIsOnline();
    if (!online) Warn("Offline, so not trying download");
    DownloadTextFile(fileUrl, !online, onComplete);
}

// The two modes are exact opposites: either file and header info come from the local copy, or they
// are fetched from the server and cached. That caching is what a later run in cached mode depends
// on.
void RemoteConfigFacade::SetUseCachedFile(DownloadRequest& request, bool useCachedConfig) {
    request.doLocalDownload = useCachedConfig;
    request.doRemoteDownload = !useCachedConfig;
    request.doCacheDownload = !useCachedConfig;
    request.doCacheHeaderInfo = !useCachedConfig;
    request.doLocalHeaderInfo = useCachedConfig;
}

// Makes at most two attempts, the server and then the cache, and onComplete hears only the final
// outcome.
void RemoteConfigFacade::DownloadTextFile(const std::string& fileUrl, bool useCachedFile, const DOnText& onComplete) {
    auto request = std::make_shared<DownloadRequest>();
    SetUseCachedFile(*request, useCachedFile);
    request->requestUrl(fileUrl);
    request->SetAssetType(EDownloadAssetType::TEXT);
    request->onFailCallback().Subscribe({this, [this, fileUrl, useCachedFile, onComplete](DownloadRequest& /*failed*/) {
                                             Warn("Failed to download file: " + fileUrl);
                                             if (!useCachedFile) {
                                                 Warn("...Trying cached file");
                                                 // Passing true makes this the last attempt, since a
                                                 // failure there takes the other branch. The URL is
                                                 // the same, so the cached copy belongs to the same
                                                 // version and segment folder.
                                                 DownloadTextFile(fileUrl, true, onComplete);
                                             } else {
                                                 Warn("...And failed to load cached file");
                                                 if (onComplete) onComplete(std::nullopt);
                                             }
                                         }});
    request->onSuccessCallBack().Subscribe({this, [onComplete](DownloadRequest& done) {
                                                if (onComplete) onComplete(done._pResponseString());
                                            }});
    // Queued only after both handlers are attached, so an outcome reported at once is not missed.
    if (GlobalDownloadQueue* queue = GlobalDownloadQueue::_pInstance()) queue->Download(request, {});
}

}  // namespace BraskEngine::BaaS
