/*
 * Turns the engine's overlapping pause, focus, start, quit and removal callbacks into single open
 * and close events. The callbacks all end in HandleAppOpen or HandleAppClose, where two static
 * flags drop repeats. An open notes its time in memory, while a close writes its time to the
 * preferences, and both do so before raising their event.
 */
#include "framework/lifecycle/AppOpenCloseEvents.h"

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/TypeBuilder.h"
#include "framework/services/GameClock.h"
#include "framework/startup/RunStatics.h"
#include "framework/startup/SingleInstance.h"
#include "utilities/prefs/PlayerPrefsUtils.h"

#include <string>
#include <utility>

namespace BraskEngine {

engine::Ref<AppOpenCloseEvents> AppOpenCloseEvents::_instance;
bool AppOpenCloseEvents::_hasHandledAppOpen = false;
bool AppOpenCloseEvents::_hasHandledAppClose = false;
engine::DateTime AppOpenCloseEvents::_appOpenedTime;
PlayerPrefsValue<engine::DateTime> AppOpenCloseEvents::_appClosedTime = MakeAppClosedTime();
engine::Event<> AppOpenCloseEvents::_onAppOpen;
engine::Event<> AppOpenCloseEvents::_onAppClose;
const bool AppOpenCloseEvents::_resetRegistered = (RunStatics::Register(&AppOpenCloseEvents::ResetStatics), true);

PlayerPrefsValue<engine::DateTime> AppOpenCloseEvents::MakeAppClosedTime() {
    return PlayerPrefsValue<engine::DateTime>(std::string(SAVE_DATA_GROUP_ID) + "_ACT", &PlayerPrefsUtils::GetDateTime,
                                              &PlayerPrefsUtils::SetDateTime, INVALID_APP_CLOSED_TIME, false);
}

// Puts the state back to its starting values for a new run; the subscribers of the previous run
// are dropped with it.
void AppOpenCloseEvents::ResetStatics() {
    _instance.Reset();
    _hasHandledAppOpen = false;
    _hasHandledAppClose = false;
    _appOpenedTime = engine::DateTime();
    _appClosedTime = MakeAppClosedTime();
    _onAppOpen.Clear();
    _onAppClose.Clear();
}

void AppOpenCloseEvents::EnsureInstance() {
    // With no world there is nowhere to put the object, so nothing is made; a later call tries
    // again.
    if (_instance || engine::World::TryCurrent() == nullptr) return;
    engine::GameObject::Create(TYPE_NAME).AddComponent<AppOpenCloseEvents>();
}

bool AppOpenCloseEvents::_pHasAppClosedTime() { return _appClosedTime._pValue() != INVALID_APP_CLOSED_TIME; }

// Measures from the last close even while the application is open: closed at 12:00 and asked at
// 12:15, it gives 15 minutes.
engine::TimeSpan AppOpenCloseEvents::_pAppClosedTimeSpan() { return GameClock::Now() - _appClosedTime._pValue(); }

engine::TimeSpan AppOpenCloseEvents::_pAppOpenTimeSpan() { return GameClock::Now() - _appOpenedTime; }

void AppOpenCloseEvents::OnCreate() {
    if (!ClaimSingleInstance(_instance, *this, SingleInstancePolicy::Framework("[AppOpenCloseEvents] "))) return;
    engine::DontDestroyOnLoad(&GetGameObject());
}

void AppOpenCloseEvents::OnStart() {
    if (IsInstance()) HandleAppOpen();
}

void AppOpenCloseEvents::OnRemove() {
    // Only the registered instance closes the application here. After a quit the close flag is
    // already set, so this adds no second event.
    if (ReleaseSingleInstance(_instance, *this)) HandleAppClose();
}

void AppOpenCloseEvents::OnApplicationPause(bool paused) {
    if (IsInstance()) HandleOpenOrClose(!paused);
}

void AppOpenCloseEvents::OnApplicationFocus(bool focused) {
    if (IsInstance()) HandleOpenOrClose(focused);
}

void AppOpenCloseEvents::OnApplicationQuit() {
    if (IsInstance()) HandleAppClose();
}

void AppOpenCloseEvents::HandleOpenOrClose(bool open) {
    if (open) {
        HandleAppOpen();
    } else {
        HandleAppClose();
    }
}

void AppOpenCloseEvents::HandleAppOpen() {
    // Resume and focus gain may both arrive; the second one stops here and keeps the first one's
    // opening time.
    if (_hasHandledAppOpen) return;
    _appOpenedTime = GameClock::Now();
    _onAppOpen.Raise();
    // The flags change after the subscribers have run, so an open callback still reads
    // _pHasHandledAppOpen as false.
    _hasHandledAppOpen = true;
    _hasHandledAppClose = false;
}

void AppOpenCloseEvents::HandleAppClose() {
    if (_hasHandledAppClose) return;
    // Stored before the event, so close subscribers already see this close as the latest one.
    _appClosedTime._pValue(GameClock::Now());
    _onAppClose.Raise();
    _hasHandledAppClose = true;
    _hasHandledAppOpen = false;
}

ENGINE_REGISTER_TYPE(AppOpenCloseEvents)

}  // namespace BraskEngine
