/*
 * Decides once per run whether the application has run before, and keeps the answer in a static
 * shared by all callers. Creation, the start-up step and the static query each lead to the same
 * check, so whichever comes first settles the answer and the others reuse it. Resetting the
 * statics makes the next check read the store again.
 */
#include "savedata/startup/FirstLaunchChecker.h"

#include "framework/startup/RunStatics.h"
#include "framework/startup/SingleInstance.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/TypeBuilder.h"
#include "engine/runtime/DeviceStore.h"
#include "utilities/prefs/PlayerPrefsUtils.h"

namespace BraskEngine {

ENGINE_REGISTER_TYPE(FirstLaunchChecker)

const bool FirstLaunchChecker::_resetRegistered = (RunStatics::Register(&FirstLaunchChecker::ResetStatics), true);

void FirstLaunchChecker::Describe(engine::TypeBuilder<FirstLaunchChecker>& type) {
    ENGINE_FIELD(type, _altCheckPlayerPrefsKey);
}

PlayerPrefsValue<bool>& FirstLaunchChecker::_hasDoneFirstLaunch() {
    static PlayerPrefsValue<bool> value(HAS_DONE_FIRST_LAUNCH_KEY, &PlayerPrefsUtils::GetBool,
                                        &PlayerPrefsUtils::SetBool, false, false);
    return value;
}

void FirstLaunchChecker::ResetStatics() {
    _instance.Reset();
    _isFirstLaunch.reset();
    _hasDoneFirstLaunch() = PlayerPrefsValue<bool>(HAS_DONE_FIRST_LAUNCH_KEY, &PlayerPrefsUtils::GetBool,
                                                   &PlayerPrefsUtils::SetBool, false, false);
}

bool FirstLaunchChecker::_pIsFirstLaunch() {
    if (!_instance) {
        engine::Log::Error(std::string(LOG_TAG) +
                           "Missing singleton instance.  Please ensure placement in Main scene.");
    }
    // Fills the optional before it is dereferenced, even when the instance is missing.
    CheckFirstLaunch();
    return *_isFirstLaunch;
}

void FirstLaunchChecker::CheckFirstLaunch() {
    // Must come first: a first launch sets the flag below, so working the answer out again in the
    // same run would turn true into false.
    if (_isFirstLaunch) return;
    const FirstLaunchChecker* instance = _instance.Get();
    const bool hasRunBefore =
        _hasDoneFirstLaunch()._pValue() || (instance != nullptr && !instance->_altCheckPlayerPrefsKey.empty() &&
                                            engine::DeviceStore::HasKey(instance->_altCheckPlayerPrefsKey));
    _isFirstLaunch = !hasRunBefore;
    // When only the alternative key is found the flag stays unwritten, so the next run relies on
    // that key again.
    if (!hasRunBefore) _hasDoneFirstLaunch()._pValue(true);
}

void FirstLaunchChecker::OnCreate() {
    if (!ClaimSingleInstance(_instance, *this,
                             {engine::LogType::Error, LOG_TAG, "Instance already exists", false,
                              SingleInstancePolicy::eRemove::COMPONENT})) {
        // A component that fails the claim leaves before it is made persistent or triggers the
        // check.
        return;
    }
    engine::DontDestroyOnLoad(&GetGameObject());
    CheckFirstLaunch();
}

void FirstLaunchChecker::OnRemove() {
    if (!ReleaseSingleInstance(_instance, *this)) return;
    engine::DeviceStore::Save();
}

void FirstLaunchChecker::OnStartInitialising() {
    _initState = InitialisationState::INITIALISING;
    // Usually finds the answer already set by OnCreate.
    CheckFirstLaunch();
    _initState = InitialisationState::FINISHED;
}

}  // namespace BraskEngine
