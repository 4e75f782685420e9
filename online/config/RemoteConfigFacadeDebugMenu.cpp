// The current choices of RemoteConfigFacade and its debug page "REMOTE CONFIG".
#include "online/config/RemoteConfigFacade.h"

#include "engine/runtime/DeviceStore.h"
#include "framework/debugmenu/BraskDebugMenu.h"
#include "framework/debugmenu/BraskDebugMenuButton.h"
#include "framework/debugmenu/BraskDebugMenuManager.h"

#include <memory>

namespace BraskEngine::BaaS {

// The choice stays in _currentSegmentId while segmentation is off; just this answer falls back to
// the default, so switching segmentation on again brings the choice back.
std::string RemoteConfigFacade::_pCurrentSegmentId() const {
    if (_useSegmentation && _currentSegmentId && !_currentSegmentId->empty()) return *_currentSegmentId;
    return DEFAULT_SEGMENT_ID;
}

std::vector<std::string> RemoteConfigFacade::GetStreamIds() const {
    std::vector<std::string> ids = {DEFAULT_STREAM_ID};
    for (const StreamData& stream : _streams) ids.push_back(stream._streamId);
    return ids;
}

// Unlike the stream and version lists, this one gets no default entry; the menu's way to no
// segment is the Forget segment button.
std::vector<std::string> RemoteConfigFacade::GetSegmentIds() const {
    std::vector<std::string> ids;
    for (const SegmentData& segment : _segments) ids.push_back(segment._segmentId);
    return ids;
}

// Must stay in step with GetVersionNames: both put the default first and then follow _versions, so
// one index picks an id and its name.
std::vector<int32_t> RemoteConfigFacade::GetVersionIds() const {
    std::vector<int32_t> ids = {DEFAULT_VERSION_ID};
    for (const VersionData& version : _versions) ids.push_back(version._versionId);
    return ids;
}

std::vector<std::string> RemoteConfigFacade::GetVersionNames() const {
    std::vector<std::string> names = {DEFAULT_VERSION_NAME};
    for (const VersionData& version : _versions) names.push_back(version._versionName);
    return names;
}

std::string RemoteConfigFacade::BuildFullConfigID() const {
    std::string id = std::string(DEFAULT_STREAM_ID) + "-" + std::to_string(_pCurrentVersionId());
    const std::string segment = _pCurrentSegmentId();
    if (!segment.empty()) id += "-" + segment;
    if (!_configVersion.empty()) id += "-" + _configVersion;
    return id;
}

// Written to the device store at once, as 1 or 0, so the member and the stored value do not drift
// apart.
void RemoteConfigFacade::SetUseRemoteConfig(bool use) {
    _useRemoteConfig = use;
    engine::DeviceStore::SetInt("RCM_URC", use ? 1 : 0);
}

void RemoteConfigFacade::SetUseRemoteText(bool use) {
    _useRemoteText = use;
    engine::DeviceStore::SetInt("RCM_URT", use ? 1 : 0);
}

void RemoteConfigFacade::SetUseSegmentation(bool use) {
    _useSegmentation = use;
    engine::DeviceStore::SetInt("RCM_USG", use ? 1 : 0);
}

// Runs again after each list file is read, so the old page is unregistered first and the new one
// is built from the lists known by then.
void RemoteConfigFacade::CreateDebugMenu() {
    BraskDebugMenuManager::UnregisterRootDebugMenu(DEBUG_MENU_NAME);
    auto page = std::make_shared<BraskDebugMenu>(DEBUG_MENU_NAME, false);
    page->_pIsSingleColumn(true);
    // The text is built when the page asks for it, not here. The version and the segment each show
    // the raw choice first and the value in effect in brackets.
    page->AddInfoTextFunction({this, [this] {
                                   return "Current stream ID: '" + std::string(DEFAULT_STREAM_ID) +
                                          "'\r\nCurrent version ID: " + std::to_string(_currentVersionId) + " (" +
                                          std::to_string(_pCurrentVersionId()) + ")\r\nCurrent segment ID: '" +
                                          _currentSegmentId.value_or("") + "' ('" + _pCurrentSegmentId() + "')";
                               }});
    BraskDebugMenu& menu = *page;
    const auto add = [&menu](auto&&... arguments) {
        menu.AddButton(std::make_shared<BraskDebugMenuButton>(menu, std::forward<decltype(arguments)>(arguments)...));
    };
    add(std::string("ForceUpdate"), Action{this, [this] { DoForceUpdate(); }});
    // The label is a function too, so after a press it names the opposite action.
    add(
        BraskDebugMenu::DTextFunction{
            this, [this] { return std::string(_useRemoteConfig ? "Disable" : "Enable") + " config download"; }},
        Action{this, [this] { SetUseRemoteConfig(!_useRemoteConfig); }});
    add(
        BraskDebugMenu::DTextFunction{
            this, [this] { return std::string(_useRemoteText ? "Disable" : "Enable") + " text download"; }},
        Action{this, [this] { SetUseRemoteText(!_useRemoteText); }});
    add(
        BraskDebugMenu::DTextFunction{
            this, [this] { return std::string(_useSegmentation ? "Disable" : "Enable") + " segmentation"; }},
        Action{this, [this] { SetUseSegmentation(!_useSegmentation); }});
    add(std::string("Forget segment"), Action{this, [this] { SetCurrentSegmentId(std::nullopt); }});
    if (_segmentsDict) {
        for (const std::string& id : GetSegmentIds()) {
            // The id is captured by copy, because the loop's list is gone when the button is
            // pressed.
            add("Set segment: " + id, Action{this, [this, id] { SetCurrentSegmentId(id); }});
        }
    }
    if (_streamsDict) {
        for (const std::string& id : GetStreamIds()) {
            add("Set stream: " + id, Action{this, [this, id] { SetCurrentStreamId(id); }});
        }
    }
    BraskDebugMenuManager::RegisterRootDebugMenu(page);
}

}  // namespace BraskEngine::BaaS
