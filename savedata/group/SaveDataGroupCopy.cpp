#include "savedata/group/SaveDataGroup.h"

#include "engine/core/Log.h"

namespace BraskEngine::SaveData {

namespace {

constexpr std::string_view COPYING_TO = "CopyTo: Already copying to: ";
constexpr std::string_view COPYING_FROM = "CopyFrom: Already copying from: ";

}  // namespace

void SaveDataGroup::CopyTo(const std::shared_ptr<ISaveDataBackend>& copyToBackend, bool isPrefixKeysInCopyToBackend) {
    RunCopy(_copyToBackendParams, BackendParams::NonDefaultBackend(copyToBackend, isPrefixKeysInCopyToBackend),
            _copyToKeyList, nullptr, COPYING_TO);
}

void SaveDataGroup::CopyTo(const KeyListPtr& copyToKeyList, const BackendParams& copyToBackendParams) {
    RunCopy(_copyToBackendParams, copyToBackendParams, _copyToKeyList, copyToKeyList, COPYING_TO);
}

void SaveDataGroup::CopyFrom(const std::shared_ptr<ISaveDataBackend>& copyFromBackend,
                             bool isPrefixKeysInCopyFromBackend) {
    RunCopy(_copyFromBackendParams, BackendParams::NonDefaultBackend(copyFromBackend, isPrefixKeysInCopyFromBackend),
            _copyFromKeyList, nullptr, COPYING_FROM);
}

void SaveDataGroup::CopyFrom(const KeyListPtr& copyFromKeyList, const BackendParams& copyFromBackendParams) {
    RunCopy(_copyFromBackendParams, copyFromBackendParams, _copyFromKeyList, copyFromKeyList, COPYING_FROM);
}

// Every copy is the group text written through the routes: the copy's parameters (and key list) stand in
// for the group's own in one direction while it runs. The change of the setting route's key list ends
// inside, so its change handler runs while the route is set.
void SaveDataGroup::RunCopy(BackendParams& route, const BackendParams& params, KeyListPtr& keyRoute,
                            const KeyListPtr& keyList, std::string_view refusal) {
    if (route._pBackend() || keyRoute) {
        engine::Log::Error(_logTag + std::string(refusal) + route.ToString());
        return;
    }
    route = params;
    keyRoute = keyList;
    Deserialize(Serialize());
    route = BackendParams::NULL_PARAMS;
    keyRoute.reset();
}

}  // namespace BraskEngine::SaveData
