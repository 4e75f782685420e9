/*
 * Decides at each application open whether play continues or starts afresh, and adds up open time
 * at each close. It listens to AppOpenCloseEvents, whose stored close time gives the length of the
 * absence. The two preference values carry the session across runs, while the events and the
 * instance belong to one run. An ending session is announced before its length is cleared, and
 * subscribers rely on that order.
 */
#include "framework/lifecycle/AppSessionEvents.h"

#include "framework/startup/RunStatics.h"
#include "framework/startup/SingleInstance.h"
#include "utilities/prefs/PlayerPrefsUtils.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/DeviceStore.h"

#include <string>
#include <utility>

namespace BraskEngine {

engine::Event<> AppSessionEvents::_onBeginSession;
engine::Event<> AppSessionEvents::_onEndSession;
engine::Event<> AppSessionEvents::_onResumeSession;
const bool AppSessionEvents::_resetRegistered = (RunStatics::Register(&AppSessionEvents::ResetStatics), true);

namespace {

float GetStoredFloat(std::string_view key, float defaultValue) {
    return engine::DeviceStore::GetFloat(key, defaultValue);
}
void SetStoredFloat(std::string_view key, float value) { engine::DeviceStore::SetFloat(key, value); }

}  // namespace

AppSessionEvents::AppSessionEvents()
    : _isNewSession("SSFC_INS", &PlayerPrefsUtils::GetBool, &PlayerPrefsUtils::SetBool, true, true),
      _sessionLength("SSFC_SLN", &GetStoredFloat, &SetStoredFloat, 0.0f, true) {}

void AppSessionEvents::Describe(engine::TypeBuilder<AppSessionEvents>& type) {
    ENGINE_FIELD(type, _appClosedLengthMaxSecs);
}

void AppSessionEvents::ResetStatics() {
    _instance.Reset();
    _onBeginSession.Clear();
    _onEndSession.Clear();
    _onResumeSession.Clear();
}

void AppSessionEvents::EnsureInstance() {
    // An existing instance is kept, and without a world nothing can be created.
    if (_instance || engine::World::TryCurrent() == nullptr) return;
    const engine::GameObject* original = engine::Resources::Current().LoadTemplate(RESOURCE_NAME);
    const AppSessionEvents* templateEvents = original != nullptr ? original->GetComponent<AppSessionEvents>() : nullptr;
    // Without a usable template the component is made bare and keeps the default closure limit of
    // 600 seconds.
    if (templateEvents == nullptr) {
        engine::GameObject::Create(TYPE_NAME).AddComponent<AppSessionEvents>();
        return;
    }
    AppSessionEvents* copy = engine::Instantiate(*templateEvents);
    if (copy == nullptr) {
        engine::Log::Error(std::string("[AppSessionEvents] EnsureInstance: Failed to instantiate asset: ") +
                           templateEvents->ToString());
        return;
    }
    copy->GetGameObject().SetName(TYPE_NAME);
    // A template saved inactive would otherwise give an inactive copy.
    copy->GetGameObject().SetActive(true);
}

// The stored flag may date from an earlier run, so it counts only once this run's opening has been
// handled.
bool AppSessionEvents::_pHasAlreadyBegunNewSession() {
    return AppOpenCloseEvents::_pHasHandledAppOpen() && _instance && _instance->_isNewSession._pValue();
}

bool AppSessionEvents::_pHasAlreadyResumedOldSession() {
    return AppOpenCloseEvents::_pHasHandledAppOpen() && _instance && !_instance->_isNewSession._pValue();
}

float AppSessionEvents::_pEndSessionLength() { return _instance ? _instance->_sessionLength._pValue() : 0.0f; }

void AppSessionEvents::OnCreate() {
    if (!ClaimSingleInstance(_instance, *this, SingleInstancePolicy::Framework("[AppSessionEvents] "))) return;
    engine::DontDestroyOnLoad(&GetGameObject());
    // Subscribing also creates the AppOpenCloseEvents component when there is none, so this class
    // needs no separate setup for it.
    AppOpenCloseEvents::_pOnAppOpen().Subscribe({this, &AppSessionEvents::OnAppOpen});
    AppOpenCloseEvents::_pOnAppClose().Subscribe({this, &AppSessionEvents::OnAppClose});
}

void AppSessionEvents::OnStart() {
    // Catches an open raised before the subscription; an open the subscription has already handled in
    // this frame is handled again.
    if (IsInstance() && AppOpenCloseEvents::_pHasHandledAppOpen()) OnAppOpen();
}

void AppSessionEvents::OnRemove() { ReleaseSingleInstance(_instance, *this); }

void AppSessionEvents::OnAppOpen() {
    if (AppOpenCloseEvents::_pClosedForPopup()) return;
    if (!AppOpenCloseEvents::_pHasAppClosedTime()) {
        BeginSession();
        return;
    }
    // The limit itself still resumes: with 600, an absence of 600 seconds resumes and 601 begins a
    // new session. A clock set back gives a negative span, which resumes too.
    if (AppOpenCloseEvents::_pAppClosedTimeSpan().TotalSeconds() > _appClosedLengthMaxSecs) {
        // The end comes first, because BeginSession sets the length to 0 and end subscribers read
        // the finished session's length.
        EndSession();
        BeginSession();
    } else {
        ResumeSession();
    }
}

void AppSessionEvents::OnAppClose() {
    if (AppOpenCloseEvents::_pClosedForPopup()) return;
    const double openSeconds = AppOpenCloseEvents::_pAppOpenTimeSpan().TotalSeconds();
    // Each close adds only the stretch since the latest open: with 120 seconds stored and 45
    // seconds open, 165 is stored. Time in the background is not counted.
    _sessionLength._pValue(static_cast<float>(_sessionLength._pValue() + openSeconds));
}

void AppSessionEvents::BeginSession() {
    // Both values are stored before the event, so a begin subscriber finds a length of 0.
    _isNewSession._pValue(true);
    _sessionLength._pValue(0.0f);
    _onBeginSession.Raise();
}

void AppSessionEvents::EndSession() { _onEndSession.Raise(); }

void AppSessionEvents::ResumeSession() {
    // The length is left alone, so the next close adds to the seconds already gathered.
    _isNewSession._pValue(false);
    _onResumeSession.Raise();
}

ENGINE_REGISTER_TYPE(AppSessionEvents)

}  // namespace BraskEngine
