// What RemoteConfigFacade does with each file of its chain: the stream, version and segment lists, the
// choices kept in the device store, the checks of the configuration against the build, the text patch.
#include "online/config/RemoteConfigFacade.h"

#include "online/config/ScreenForceUpdate.h"
#include "online/services/FirstLaunch.h"
#include "utilities/json/JsonExtensions.h"
#include "utilities/json/JsonTypedReads.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/Random.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/DeviceStore.h"
#include "engine/text/InvariantText.h"
#include "engine/text/TextCase.h"
#include "framework/lifecycle/OrvikBuildInfo.h"
#include "framework/localisation/LocalisationFacade.h"
#include "framework/screens/ScreenFacade.h"
#include "framework/startup/Facades.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace BraskEngine::BaaS {

namespace {

void Error(const std::string& message) { engine::Log::Error(std::string(RemoteConfigFacade::LOG_TAG) + message); }
void Warn(const std::string& message) { engine::Log::Warning(std::string(RemoteConfigFacade::LOG_TAG) + message); }

// The texts of one list file's errors.
struct ListFileTexts {
    const char* arrayKey;
    const char* missingData;
    const char* missingArray;
    const char* unexpectedType;
};

constexpr ListFileTexts STREAM_TEXTS = {"Streams", "ProcessStreamData: Missing stream data",
                                        "ProcessStreamData: Missing streams array",
                                        "ProcessStreamData: Unexpected stream data type: "};
constexpr ListFileTexts VERSION_TEXTS = {"Versions", "ProcessVersionData: Missing version data",
                                         "ProcessVersionData: Missing versions array",
                                         "ProcessVersionData: Unexpected version data type: "};
constexpr ListFileTexts SEGMENT_TEXTS = {"Segments", "ProcessSegmentData: Missing Segments data",
                                         "ProcessSegmentData: Missing Segments array",
                                         "ProcessSegmentData: Unexpected segment data type: "};

// The object elements of a list file's array, each handed to `read`; the file's errors logged. False when
// the file has no array.
template <class Read>
bool ForEachListElement(const JsonNodePtr& data, const ListFileTexts& texts, Read read) {
    if (!data) {
        Error(texts.missingData);
        return false;
    }
    // TryGet is asked only on an object, so a file whose root is itself an array ends as a missing
    // array.
    const JsonNodePtr array = data->IsObject() ? Extensions::TryGet(data, texts.arrayKey) : nullptr;
    if (!array || !array->IsArray()) {
        Error(texts.missingArray);
        return false;
    }
    // A bad element is logged and skipped while the rest are still read. An empty array still
    // returns true, so the callers build an empty dictionary rather than none.
    for (const JsonNodePtr& element : array->Elements()) {
        if (!element || !element->IsObject()) {
            const JsonNodeType kind = element ? element->Kind() : JsonNodeType::None;
            Error(texts.unexpectedType + std::string(engine::EnumName(kind)));
            continue;
        }
        read(element);
    }
    return true;
}

// A member of an object; none for anything else.
JsonNodePtr Member(const JsonNodePtr& element, std::string_view key) {
    return element && element->IsObject() ? Extensions::TryGet(element, key) : nullptr;
}

// None means a missing member as well as one that does not read as this type, so callers handle
// both with one fallback. The three readers below follow the same rule.
std::optional<std::string> StringMember(const JsonNodePtr& element, std::string_view key) {
    const JsonNodePtr node = Member(element, key);
    std::string value;
    if (!node || !Extensions::TryGetStringValue(node, value)) return std::nullopt;
    return value;
}

std::optional<int32_t> IntMember(const JsonNodePtr& element, std::string_view key) {
    const JsonNodePtr node = Member(element, key);
    int32_t value = 0;
    if (!node || !Extensions::TryGetIntValue(node, value)) return std::nullopt;
    return value;
}

std::optional<bool> BoolMember(const JsonNodePtr& element, std::string_view key) {
    const JsonNodePtr node = Member(element, key);
    bool value = false;
    if (!node || !Extensions::TryGetBoolValue(node, value)) return std::nullopt;
    return value;
}

std::optional<float> NumberMember(const JsonNodePtr& element, std::string_view key) {
    const JsonNodePtr node = Member(element, key);
    float value = 0;
    if (!node || !Extensions::TryGetFloatValue(node, value)) return std::nullopt;
    return value;
}

// Stored texts: none and the empty text delete the key.
void StoreOrDelete(const char* key, const std::optional<std::string>& value) {
    if (!value || value->empty()) {
        engine::DeviceStore::DeleteKey(key);
    } else {
        engine::DeviceStore::SetString(key, *value);
    }
}

}  // namespace

// ---- Lists -------------------------------------------------------------------------------------------------

void RemoteConfigFacade::InitStreams() {
    // The dictionary is unset rather than emptied: unset means that no list has been read, which
    // the InitCurrent methods and the validity checks test.
    _streams.clear();
    _streamsDict.reset();
}

void RemoteConfigFacade::InitVersions() {
    _versions.clear();
    _versionsDict.reset();
}

void RemoteConfigFacade::InitSegmentation() {
    _segments.clear();
    _segmentsDict.reset();
}

// Entries are appended, so InitStreams must run before a list is read a second time. A missing
// array leaves the dictionary unset and the menu as it was.
void RemoteConfigFacade::ProcessStreamData(const JsonNodePtr& data) {
    const bool read = ForEachListElement(data, STREAM_TEXTS, [this](const JsonNodePtr& element) {
        const std::optional<std::string> id = StringMember(element, "StreamID");
        if (!id) {
            Error("ProcessStreamData: Missing StreamID");
            return;
        }
        _streams.push_back({*id});
    });
    if (!read) return;
    BuildStreamsDict();
    CreateDebugMenu();
}

void RemoteConfigFacade::ProcessVersionData(const JsonNodePtr& data) {
    const bool read = ForEachListElement(data, VERSION_TEXTS, [this](const JsonNodePtr& element) {
        const std::optional<int32_t> id = IntMember(element, "VersionID");
        if (!id) {
            Error("ProcessVersionData: Missing VersionID");
            return;
        }
        VersionData version;
        version._versionId = *id;
        if (const std::optional<std::string> name = StringMember(element, "VersionName")) {
            version._versionName = *name;
        } else {
            Warn("ProcessVersionData: Missing VersionName");
            version._versionName = MISSING_VERSION_NAME;
        }
        if (const std::optional<int32_t> minVersion = IntMember(element, "AndroidMinVersion")) {
            version._appVersionMin = *minVersion;
        } else {
            Warn("ProcessVersionData: Missing AndroidMinVersion");
            // Zero lets every non-negative game version through the minimum test of
            // DetemineVersionId.
            version._appVersionMin = 0;
        }
        version._cleanInstallOnly = BoolMember(element, "CleanInstallOnly").value_or(false);
        // Stays unset when absent, which differs from 0: an upgrade limit of 0 still refuses a
        // stored version of -1.
        version._upgradeFromVersionId = IntMember(element, "CleanInstallOrUpgradeFrom");
        // The two rules contradict each other, so this version alone is dropped; the other entries
        // of the file stay.
        if (version._cleanInstallOnly && version._upgradeFromVersionId) {
            Error("ProcessVersionData: Version '" + version._versionName +
                  "' can't be CleanInstallOnly AND CleanInstallOrUpgradeFrom");
            return;
        }
        _versions.push_back(std::move(version));
    });
    if (!read) return;
    // DetemineVersionId walks from the back and relies on ascending ids. The stable sort keeps
    // entries of the same id in file order, so the one BuildVersionsDict keeps is the first in the
    // file.
    std::stable_sort(_versions.begin(), _versions.end(),
                     [](const VersionData& a, const VersionData& b) { return a._versionId < b._versionId; });
    BuildVersionsDict();
    CreateDebugMenu();
}

void RemoteConfigFacade::ProcessSegmentData(const JsonNodePtr& data) {
    const bool read = ForEachListElement(data, SEGMENT_TEXTS, [this](const JsonNodePtr& element) {
        const std::optional<std::string> id = StringMember(element, "SegmentID");
        if (!id) {
            Error("ProcessSegmentData: Missing SegmentID");
            return;
        }
        // A segment without a platform applies everywhere. Only the file's text is lowered, so
        // CURRENT_PLATFORM has to be lower case for a match.
        const std::optional<std::string> platform = StringMember(element, "Platform");
        if (platform && engine::text::ToLowerInvariant(*platform) != CURRENT_PLATFORM) return;
        // A missing chance is kept as 0, while a written chance of 0 or less drops the segment;
        // the negated test drops a NaN as well.
        const std::optional<float> chance = NumberMember(element, "Chance");
        if (chance && !(*chance > 0)) return;
        _segments.push_back({*id, chance.value_or(0.0f)});
    });
    if (!read) return;
    BuildSegmentsDict();
    CreateDebugMenu();
}

// A second entry of an id keeps the first one, with an error.
void RemoteConfigFacade::BuildStreamsDict() {
    // Made even for an empty list, so that a list read without entries can be told from no list.
    // The vector keeps its duplicates; just the dictionary drops them.
    _streamsDict.emplace();
    for (const StreamData& stream : _streams) {
        if (!_streamsDict->emplace(stream._streamId, stream).second) {
            Error("BuildStreamsDict: Duplicate StreamID '" + stream._streamId + "'; the first one is kept");
        }
    }
}

void RemoteConfigFacade::BuildVersionsDict() {
    _versionsDict.emplace();
    for (const VersionData& version : _versions) {
        if (!_versionsDict->emplace(version._versionId, version).second) {
            Error("BuildVersionsDict: Duplicate VersionID " + std::to_string(version._versionId) +
                  "; the first one is kept");
        }
    }
}

void RemoteConfigFacade::BuildSegmentsDict() {
    _segmentsDict.emplace();
    for (const SegmentData& segment : _segments) {
        if (!_segmentsDict->emplace(segment._segmentId, segment).second) {
            Error("BuildSegmentsDict: Duplicate SegmentID '" + segment._segmentId + "'; the first one is kept");
        }
    }
}

// ---- Choices -----------------------------------------------------------------------------------------------

bool RemoteConfigFacade::IsValidStreamId(const std::optional<std::string>& id) const {
    return _streamsDict && id && _streamsDict->contains(*id);
}

bool RemoteConfigFacade::IsValidVersionId(int32_t id) const {
    // Negative ids stand for no choice and are refused even if the list should hold one.
    return id >= 0 && _versionsDict && _versionsDict->contains(id);
}

bool RemoteConfigFacade::IsValidSegmentId(const std::optional<std::string>& id) const {
    return _segmentsDict && id && _segmentsDict->contains(*id);
}

// A stored stream wins over _defaultStreamId, and an id that the list does not hold becomes none.
void RemoteConfigFacade::InitCurrentStream() {
    if (!_streamsDict) return;
    const std::string id =
        engine::DeviceStore::HasKey("RCM_STID") ? engine::DeviceStore::GetString("RCM_STID") : _defaultStreamId;
    if (!id.empty() && !_streamsDict->contains(id)) {
        SetCurrentStreamId(std::nullopt);
    } else {
        SetCurrentStreamId(id);
    }
}

void RemoteConfigFacade::InitCurrentVersion() {
    if (!_versionsDict) return;
    int32_t stored = engine::DeviceStore::GetInt("RCM_VRID", -1);
    // A stored version that left the list counts as none, so outside a first launch it fails an
    // upgrade limit of 0 or more.
    if (stored >= 0 && !IsValidVersionId(stored)) stored = -1;
    // The stored id is not simply kept: it only feeds the upgrade rule, and the version is chosen
    // anew, so a later list or game version can move the player on.
    SetCurrentVersionId(DetemineVersionId(stored));
}

// The stored id is used if its key exists, otherwise the one in memory. A draw follows only when
// that id is empty or not listed, so a player stays in one segment across starts.
void RemoteConfigFacade::InitCurrentSegment() {
    if (!_segmentsDict) return;
    std::string id = engine::DeviceStore::HasKey("RCM_SID") ? engine::DeviceStore::GetString("RCM_SID")
                                                            : _currentSegmentId.value_or("");
    if (!id.empty() && !_segmentsDict->contains(id)) id.clear();
    if (id.empty() && _pSegmentCount() > 0) id = AssignSegmentId().value_or("");
    if (id.empty()) {
        SetCurrentSegmentId(std::nullopt);
    } else {
        SetCurrentSegmentId(id);
    }
}

void RemoteConfigFacade::SetCurrentStreamId(const std::optional<std::string>& id) {
    if (id == _currentStreamId) return;
    _currentStreamId = id;
    StoreOrDelete("RCM_STID", id);
}

void RemoteConfigFacade::SetCurrentSegmentId(const std::optional<std::string>& id) {
    if (id == _currentSegmentId) return;
    _currentSegmentId = id;
    StoreOrDelete("RCM_SID", id);
}

// Any negative id deletes the key, which InitCurrentVersion later reads back as -1.
void RemoteConfigFacade::SetCurrentVersionId(int32_t id) {
    if (id == _currentVersionId) return;
    _currentVersionId = id;
    if (id < 0) {
        engine::DeviceStore::DeleteKey("RCM_VRID");
    } else {
        engine::DeviceStore::SetInt("RCM_VRID", id);
    }
}

// Picks the highest version that the rules allow. With version 1 without limits, 2 for game
// version 5 and 3 for clean installs only, a game of version 4 that is not on its first launch is
// refused 3 and 2 and gets 1.
int32_t RemoteConfigFacade::DetemineVersionId(int32_t currVersionId) const {
    // A dotted VERSION ("1.2.3") reads its leading integer.
    const int32_t appVersion = OrvikBuildInfo::_pVersionAsInteger();
    const bool firstLaunch = FirstLaunch::_pIsFirstLaunch();
    for (auto version = _versions.rbegin(); version != _versions.rend(); ++version) {
        // A first launch passes the clean-install and upgrade rules but not the minimum. An
        // upgrade limit of 2 refuses a stored version of 1 and accepts 2 or more.
        const bool refused =
            (version->_appVersionMin >= 0 && appVersion < version->_appVersionMin) ||
            (version->_cleanInstallOnly && !firstLaunch) ||
            (version->_upgradeFromVersionId && !firstLaunch && currVersionId < *version->_upgradeFromVersionId);
        if (!refused) return version->_versionId;
    }
    return DEFAULT_VERSION_ID;
}

// A draw weighted by chance. With chances 1 and 3 the total is 4; a value of 2.5 leaves 1.5 after
// the first segment and -1.5 after the second, which is chosen.
std::optional<std::string> RemoteConfigFacade::AssignSegmentId() const {
    if (_segments.empty()) {
        Error("AssignSegmentId: No segments");
        return std::nullopt;
    }
    float total = 0;
    for (const SegmentData& segment : _segments) total += segment._chance;
    // Without any chance to weigh, the draw is over the plain index, which needs Range to leave
    // out its upper bound.
    if (total <= 0) {
        return _segments[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(_segments.size())))]._segmentId;
    }
    float value = engine::Random::Range(0.0f, total);
    for (const SegmentData& segment : _segments) {
        // Without this a drawn value of exactly 0 would pick a segment of chance 0.
        if (segment._chance == 0) continue;
        value -= segment._chance;
        if (value <= 0) return segment._segmentId;
    }
    // Rounding in the subtractions can leave a small rest above 0; the last segment is then taken.
    // The buffer holds the longest float, 39 digits before the point and 6 after.
    std::array<char, 64> text{};
    std::snprintf(text.data(), text.size(), "%.6f", static_cast<double>(value));
    Warn(std::string("AssignSegmentId: Prob shouldn't have got here; randVal: ") + text.data());
    return _segments.back()._segmentId;
}

// ---- Checks --------------------------------------------------------------------------------------------------

void RemoteConfigFacade::ProcessConfigData() {
    // The event is raised once. A failed check returns with the flag unset, so neither the event
    // nor a ready state follows; without configuration data the flag is set and the event raised
    // straight away.
    if (_isConfigDataReady) return;
    if (_configData) {
        // Before the checks, so BuildFullConfigID names the configuration even when it is refused.
        InitConfigVersion();
        if (!CheckApiVersion() || !CheckMinVersion()) return;
    }
    _isConfigDataReady = true;
    OnConfigDataReady().Raise();
}

void RemoteConfigFacade::InitConfigVersion() {
    const int32_t major = IntMember(_configData, "ConfigMajorVersion").value_or(0);
    const int32_t minor = IntMember(_configData, "ConfigMinorVersion").value_or(0);
    _configVersion = std::to_string(major) + "." + std::to_string(minor);
}

bool RemoteConfigFacade::CheckApiVersion() {
    // A file without the member counts as version 1, and just an exact match passes.
    const int32_t dataVersion = IntMember(_configData, "APIVersion").value_or(1);
    if (dataVersion == _clientApiVersion) return true;
    OnApiVersionMismatch(_clientApiVersion, dataVersion);
    return false;
}

bool RemoteConfigFacade::CheckMinVersion() {
    // Below 0 a limit is off, and a missing one reads as -1. Either limit alone refuses: a minimum
    // build of 200 stops build 150 whatever the version.
    const int32_t minVersion = IntMember(_configData, "AndroidMinVersion").value_or(-1);
    const int32_t minBuild = IntMember(_configData, "AndroidMinBuild").value_or(-1);
    const int32_t version = OrvikBuildInfo::_pVersionAsInteger();
    const int32_t build = OrvikBuildInfo::_pBambooVersionAsInteger();
    if ((minVersion >= 0 && version < minVersion) || (minBuild >= 0 && build < minBuild)) {
        OnMinVersionViolation(version, minVersion, build, minBuild);
        return false;
    }
    return true;
}

void RemoteConfigFacade::OnApiVersionMismatch(int32_t clientVersion, int32_t dataVersion) {
    Warn("OnApiVersionMismatch: client=" + std::to_string(clientVersion) + ", data=" + std::to_string(dataVersion));
    // Only newer data forces an update: client 2 with data 3 does, client 3 with data 2 is just
    // logged.
    if (clientVersion < dataVersion) {
        DoForceUpdate();
    } else {
        Warn("OnApiVersionMismatch: The configuration is older than the game; the built-in design data stays");
    }
}

void RemoteConfigFacade::OnMinVersionViolation(int32_t version, int32_t minVersion, int32_t build, int32_t minBuild) {
    Warn("OnMinVersionViolation: version=" + std::to_string(version) + ", minVersion=" + std::to_string(minVersion) +
         ", build=" + std::to_string(build) + ", minBuild=" + std::to_string(minBuild));
    DoForceUpdate();
}

// A popup that is already set comes first, then a live ScreenForceUpdate, then one loaded from the
// template.
void RemoteConfigFacade::DoForceUpdate() {
    ScreenBase* popup = _pForceUpdatePopup();
    ScreenFacade* screens = Facades<ScreenFacade>::Instance();
    // Without a popup set, the game's force-update screen tells the player, rather than a start-up that
    // silently never ends.
    if (popup == nullptr && screens != nullptr) {
        popup = ScreenForceUpdate::_pInstance();
        engine::GameObject* prefab = engine::Resources::Current().LoadTemplate(ScreenForceUpdate::TEMPLATE_PATH);
        auto* screen = prefab ? prefab->GetComponent<ScreenForceUpdate>() : nullptr;
        if (popup == nullptr && screen != nullptr) {
            screens->BeginRegisteringScreens();
            popup = screens->LoadScreenPrefab(screen);
            screens->EndRegisteringScreens();
        }
    }
    if (popup != nullptr && screens != nullptr) {
        screens->ShowPopupOverlay(popup, {}, {this, [] { engine::Application::Quit(); }});
    } else {
        Warn("No force update popup set");
    }
    // Set even when no popup could be shown: the start-up queue is held in each case.
    _isBlockInitQueue = true;
}

void RemoteConfigFacade::ProcessTextData() {
    if (!_textData) return;
    LocalisationFacade::Instance().ApplyPatch(_textData);
}

}  // namespace BraskEngine::BaaS
