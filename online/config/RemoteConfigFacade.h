#pragma once

#include "utilities/json/JsonNode.h"

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "framework/startup/InitialisationProxy.h"
#include "framework/startup/JobCounter.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace BraskEngine {
class DownloadRequest;
class ScreenBase;
}  // namespace BraskEngine

namespace BraskEngine::BaaS {

// The remote configuration: a JSON object whose top-level members are named sections. Other
// subsystems read it only through the readiness flag and event, the section lookup, and the typed set
// helpers, which copy one JSON value into a field with a kind check and a range check and report
// whether the field changed.
//
// As a start-up target it takes the built-in configuration, reads three device switches ("RCM_URC",
// "RCM_URT", "RCM_USG"), fetches "streams.json", "versions.json" and "segments.json" one after the other
// (each choice decides the folder of the next file), then "balancing.json" and "localisation.txt" side
// by side, each from the server root (the component's, else the setting "online.remoteConfigRoot"), or
// from the copy cached by an earlier launch when the device is offline or the server fetch fails. It
// chooses the version and segment (kept in the device store), checks the configuration against the build
// (API version, minimum app version and build number), announces it ready and patches the text table.
// Sources: RemoteConfigFacade.cpp (life, sections, typed helpers), RemoteConfigFacadeChain.cpp (the
// fetch chain and the URLs), RemoteConfigFacadeSelection.cpp (the files' contents, the choices, the
// gates), RemoteConfigFacadeDebugMenu.cpp (the current choices and the "REMOTE CONFIG" page).
//
// Where the plain reading would lose the game: a fetched "balancing.json" that does not parse keeps the
// configuration in force and is not announced; a forced update shows the force-update screen (the
// static _pForceUpdatePopup, or ScreenForceUpdate when it is in the scene) whose button opens the store.
class RemoteConfigFacade : public engine::Component, public InitialisationProxy::ITarget {
    ENGINE_TYPE(RemoteConfigFacade, engine::Component)

public:
    static constexpr const char* TYPE_NAME = "RemoteConfigFacade";
    static constexpr std::string_view LOG_TAG = "[RemoteConfigFacade] ";

    // Parses an enumeration name; answers whether it parsed.
    template <class T>
    using DGetEnumFromString = engine::Delegate<bool(const std::string& valueStr, T& value)>;
    // Called per array element with its index or id; answers whether the element changed anything.
    template <class T>
    using DOnProcessArrayElement = engine::Delegate<bool(T elementId, const JsonNodePtr& elementData)>;

    static constexpr const char* DEFAULT_STREAM_DATA_FILENAME = "streams.json";
    static constexpr const char* STREAM_ID_WILDCARD = "%STR%";
    static constexpr const char* DEFAULT_STREAM_FILES_SUB_DIR = "streams/%STR%";
    static constexpr const char* DEFAULT_STREAM_ID = "LIVE";
    static constexpr const char* DEFAULT_VERSION_DATA_FILENAME = "versions.json";
    static constexpr const char* VERSION_ID_WILDCARD = "%VER%";
    static constexpr const char* DEFAULT_VERSION_FILES_SUB_DIR = "versions/v%VER%";
    static constexpr int32_t DEFAULT_VERSION_ID = 0;
    static constexpr const char* DEFAULT_VERSION_NAME = "Zero";
    static constexpr const char* MISSING_VERSION_NAME = "<unnamed version>";
    static constexpr const char* DEFAULT_SEGMENT_DATA_FILENAME = "segments.json";
    static constexpr const char* SEGMENT_ID_WILDCARD = "%SEG%";
    static constexpr const char* DEFAULT_SEGMENT_FILES_SUB_DIR = "segments/%SEG%";
    static constexpr const char* DEFAULT_SEGMENT_ID = "DEFAULT";
    static constexpr const char* DEFAULT_CONFIG_FILENAME = "balancing.json";
    static constexpr const char* DEFAULT_TEXT_FILENAME = "localisation.txt";
    static constexpr const char* CURRENT_PLATFORM = "android";
    static constexpr const char* DEBUG_MENU_NAME = "REMOTE CONFIG";
    // The settings value read when the component gives no server root.
    static constexpr const char* SERVER_ROOT_SETTING = "online.remoteConfigRoot";

    struct StreamData {
        std::string _streamId;
    };
    struct VersionData {
        int32_t _versionId = 0;
        std::string _versionName;
        int32_t _appVersionMin = 0;
        bool _cleanInstallOnly = false;
        std::optional<int32_t> _upgradeFromVersionId;
    };
    struct SegmentData {
        std::string _segmentId;
        float _chance = 0;
    };
    using Action = engine::Delegate<void()>;
    using DOnText = engine::Delegate<void(const std::optional<std::string>& text)>;

    static RemoteConfigFacade* _pInstance() { return _instance.Get(); }
    // The screen a forced update shows (none by default).
    static ScreenBase* _pForceUpdatePopup() { return _forceUpdatePopup.Get(); }
    static void _pForceUpdatePopup(ScreenBase* popup);
    static bool _pIsConfigDataReady() { return _instance && _instance->_isConfigDataReady; }
    // Raised once, when the configuration becomes ready; a later subscriber is not called.
    static engine::Event<>& OnConfigDataReady();

    const JsonNodePtr& _pConfigData() const { return _configData; }

    InitialisationState _pInitialisationState() const override { return _initState; }
    void _pInitialisationState(InitialisationState state) override { _initState = state; }
    void OnStartInitialising() override;
    InitialisationState OnUpdateInitialising() override { return _initState; }

    // The top-level member of the configuration, or null without a configuration object or member.
    JsonNodePtr GetConfigDataSection(std::string_view sectionID) const;

    // Runs the whole chain and calls onInitComplete once at its end. The configuration is announced at
    // most once per run: once it is ready, Init only completes.
    void Init(const engine::Delegate<void()>& onInitComplete);
    void CheckReadStaticConfig();
    void InitUseRemoteFiles();

    // ---- URLs and fetches (RemoteConfigFacadeChain.cpp) -----------------------------------------------
    std::optional<std::string> GetRemoteFileUrl(std::string_view fileName, bool isSegmentable, bool isStreamable,
                                                bool isVersionable) const;
    std::optional<std::string> _pStreamDataUrl() const;
    std::optional<std::string> _pVersionDataUrl() const;
    std::optional<std::string> _pSegmentDataUrl() const;
    std::optional<std::string> _pRemoteConfigUrl() const;
    std::optional<std::string> _pRemoteTextUrl() const;
    void DownloadStreamData(const std::string& url, const Action& onComplete);
    void DownloadVersionData(const std::string& url, const Action& onComplete);
    void DownloadSegmentData(const std::string& url, const Action& onComplete);
    void DownloadRemoteConfig(const std::string& url, const Action& onComplete);
    void DownloadRemoteText(const std::string& url, const Action& onComplete);
    // The server's copy while online, else the cached one; onComplete gets the text, or none.
    void DownloadTextFile(const std::string& fileUrl, const DOnText& onComplete);
    void DownloadTextFile(const std::string& fileUrl, bool useCachedFile, const DOnText& onComplete);
    static void SetUseCachedFile(DownloadRequest& request, bool useCachedConfig);

    // ---- The files' contents and the choices (RemoteConfigFacadeSelection.cpp) ------------------------
    void InitStreams();
    void InitVersions();
    void InitSegmentation();
    void ProcessStreamData(const JsonNodePtr& data);
    void ProcessVersionData(const JsonNodePtr& data);
    void ProcessSegmentData(const JsonNodePtr& data);
    void InitCurrentStream();
    void InitCurrentVersion();
    void InitCurrentSegment();
    bool IsValidStreamId(const std::optional<std::string>& id) const;
    bool IsValidVersionId(int32_t id) const;
    bool IsValidSegmentId(const std::optional<std::string>& id) const;
    void SetCurrentStreamId(const std::optional<std::string>& id);
    void SetCurrentVersionId(int32_t id);
    void SetCurrentSegmentId(const std::optional<std::string>& id);
    int32_t DetemineVersionId(int32_t currVersionId) const;
    std::optional<std::string> AssignSegmentId() const;
    void InitConfigVersion();
    bool CheckApiVersion();
    bool CheckMinVersion();
    void OnApiVersionMismatch(int32_t clientVersion, int32_t dataVersion);
    void OnMinVersionViolation(int32_t version, int32_t minVersion, int32_t build, int32_t minBuild);
    void DoForceUpdate();
    void ProcessTextData();

    // ---- Current choices and the debug page (RemoteConfigFacadeDebugMenu.cpp) --------------------------
    static std::string _pCurrentStreamId() { return DEFAULT_STREAM_ID; }
    int32_t _pCurrentVersionId() const { return _currentVersionId < 0 ? 0 : _currentVersionId; }
    std::string _pCurrentSegmentId() const;
    const std::string& _pConfigVersion() const { return _configVersion; }
    bool _pHasValidStreamData() const { return _streamsDict.has_value(); }
    bool _pHasValidVersionData() const { return _versionsDict.has_value(); }
    bool _pHasValidSegmentData() const { return _segmentsDict.has_value(); }
    int32_t _pSegmentCount() const { return _segmentsDict ? static_cast<int32_t>(_segmentsDict->size()) : 0; }
    std::vector<std::string> GetStreamIds() const;
    std::vector<std::string> GetSegmentIds() const;
    std::vector<int32_t> GetVersionIds() const;
    std::vector<std::string> GetVersionNames() const;
    std::string BuildFullConfigID() const;
    void CreateDebugMenu();
    void SetUseRemoteConfig(bool use);
    void SetUseRemoteText(bool use);
    void SetUseSegmentation(bool use);
    const std::optional<std::string>& _pCurrentStreamChoice() const { return _currentStreamId; }
    int32_t _pCurrentVersionChoice() const { return _currentVersionId; }
    const std::optional<std::string>& _pCurrentSegmentChoice() const { return _currentSegmentId; }
    const std::vector<StreamData>& _pStreams() const { return _streams; }
    const std::vector<VersionData>& _pVersions() const { return _versions; }
    const std::vector<SegmentData>& _pSegments() const { return _segments; }
    const JsonNodePtr& _pTextData() const { return _textData; }
    bool _pIsBlockInitQueue() const { return _isBlockInitQueue; }

    // Each copies the value (valueData itself, or its member valueKey when a key is given) into var
    // when it has the accepted kind, lies in [minValue, maxValue] and differs; true only when var changed.
    // A value out of range is logged; so is a negative number for the unsigned helper.
    static bool SetBoolHelper(std::string_view varId, bool& var, JsonNodePtr valueData, std::string_view valueKey);
    static bool SetIntHelper(std::string_view varId, int32_t& var, JsonNodePtr valueData, std::string_view valueKey,
                             int32_t minValue, int32_t maxValue);
    static bool SetLongHelper(std::string_view varId, int64_t& var, JsonNodePtr valueData, std::string_view valueKey,
                              int64_t minValue, int64_t maxValue);
    static bool SetULongHelper(std::string_view varId, uint64_t& var, JsonNodePtr valueData, std::string_view valueKey,
                               uint64_t minValue, uint64_t maxValue);
    static bool SetFloatHelper(std::string_view varId, float& var, JsonNodePtr valueData, std::string_view valueKey,
                               float minValue, float maxValue);
    static bool SetDoubleHelper(std::string_view varId, double& var, JsonNodePtr valueData, std::string_view valueKey,
                                double minValue, double maxValue);
    static bool SetStringHelper(std::string_view varId, std::string& var, JsonNodePtr valueData,
                                std::string_view valueKey, bool allowNonString);
    // The value must be a non-empty JSON string that getEnumFromString accepts.
    template <class T>
    static bool SetEnumHelper(std::string_view varId, T& var, JsonNodePtr valueData, std::string_view valueKey,
                              const DGetEnumFromString<T>& getEnumFromString);

    // Calls onProcessElement for every element of a non-empty array with its index, in order, and
    // answers the OR of the answers; false without calls for anything else.
    static bool ProcessArrayHelper(const JsonNodePtr& arrayData, const DOnProcessArrayElement<int>& onProcessElement);
    // The same over the object elements of an array, by their string member elementIdKey, handing over
    // their member elementDataKey (or the element itself when no data key is given).
    static bool ProcessArrayHelper(const JsonNodePtr& arrayData, std::string_view elementIdKey,
                                   std::string_view elementDataKey,
                                   const DOnProcessArrayElement<std::string>& onProcessElement);

    static void Describe(engine::TypeBuilder<RemoteConfigFacade>& t);

protected:
    void OnCreate() override;
    void OnRemove() override;

    void ProcessConfigData();

private:
    // One step of the chain: skipped without a URL, else fetched with a job on the counter.
    void checkDownloadData(const std::optional<std::string>& url, void (RemoteConfigFacade::*preDownload)(),
                           void (RemoteConfigFacade::*download)(const std::string&, const Action&),
                           void (RemoteConfigFacade::*postDownload)(), const Action& nextAction);
    void checkDownloadRemoteFiles();
    void onAllDataReady();
    void DownloadJsonFile(const std::string& url, const Action& onComplete,
                          void (RemoteConfigFacade::*process)(const JsonNodePtr&));
    void BuildStreamsDict();
    void BuildVersionsDict();
    void BuildSegmentsDict();
    std::string ServerRoot() const;

    // valueData becomes its member valueKey when a key is given; false when there is no value.
    static bool SetHelper_ValidateValueData(JsonNodePtr& valueData, std::string_view valueKey);
    template <class T>
    static bool SetHelper_CheckSetValue(std::string_view varId, T& var, T newValue, T minValue, T maxValue);
    template <class T>
    static bool SetHelper_CheckSetEnumValue(T& var, T newValue);
    static bool SetHelper_CheckSetStringValue(std::string& var, const std::string& newValue);
    template <class T>
    static bool SetNumberHelper(std::string_view varId, T& var, JsonNodePtr valueData, std::string_view valueKey,
                                T minValue, T maxValue);

    inline static engine::Ref<RemoteConfigFacade> _instance;
    inline static engine::Ref<ScreenBase> _forceUpdatePopup;

    // Settings of the component.
    int32_t _clientApiVersion = 1;
    bool _useStaticConfig = true;
    std::string _staticConfigJson;  // text resource path of the built-in configuration
    std::string _remoteFilesServerRoot;
    std::string _streamDataFileName = DEFAULT_STREAM_DATA_FILENAME;
    std::string _streamFilesSubDir = DEFAULT_STREAM_FILES_SUB_DIR;
    std::string _defaultStreamId;
    std::string _versionDataFileName = DEFAULT_VERSION_DATA_FILENAME;
    std::string _versionFilesSubDir = DEFAULT_VERSION_FILES_SUB_DIR;
    bool _checkAppVersionInEditor = false;
    bool _useSegmentation = false;
    std::string _segmentDataFileName = DEFAULT_SEGMENT_DATA_FILENAME;
    std::string _segmentFilesSubDir = DEFAULT_SEGMENT_FILES_SUB_DIR;
    bool _useRemoteConfig = false;
    std::string _remoteConfigFileName = DEFAULT_CONFIG_FILENAME;
    bool _useRemoteText = false;
    std::string _remoteTextFileName = DEFAULT_TEXT_FILENAME;

    // State.
    std::optional<std::string> _currentStreamId;
    int32_t _currentVersionId = -1;
    std::optional<std::string> _currentSegmentId;
    std::vector<StreamData> _streams;
    std::optional<std::map<std::string, StreamData>> _streamsDict;
    std::vector<VersionData> _versions;
    std::optional<std::map<int32_t, VersionData>> _versionsDict;
    std::vector<SegmentData> _segments;
    std::optional<std::map<std::string, SegmentData>> _segmentsDict;
    JsonNodePtr _configData;
    bool _isConfigDataReady = false;
    JsonNodePtr _textData;
    std::string _configVersion;
    bool _isBlockInitQueue = false;
    InitialisationState _initState = InitialisationState::WAITING_TO_START;
    std::unique_ptr<JobCounter> _jobCounter;
    Action _onInitComplete;
};

template <class T>
bool RemoteConfigFacade::SetHelper_CheckSetEnumValue(T& var, T newValue) {
    if (var == newValue) return false;
    var = newValue;
    return true;
}

template <class T>
bool RemoteConfigFacade::SetEnumHelper(std::string_view /*varId*/, T& var, JsonNodePtr valueData,
                                       std::string_view valueKey, const DGetEnumFromString<T>& getEnumFromString) {
    if (!SetHelper_ValidateValueData(valueData, valueKey) || !valueData->IsString()) return false;
    const std::string& text = valueData->StringValue();
    T parsed{};
    if (text.empty() || !getEnumFromString || !getEnumFromString(text, parsed)) return false;
    return SetHelper_CheckSetEnumValue(var, parsed);
}

}  // namespace BraskEngine::BaaS
