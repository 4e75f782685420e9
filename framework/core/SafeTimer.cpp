/*
 * Keeps a static list of the living timers and feeds it from three sides: the updater adds frame
 * times, the open event adds time spent in popups, and the save event moves unsaved seconds into
 * the stored value. StaticInit connects these before the first scene loads. A timer's total is its
 * stored plus its unsaved seconds, so a save must leave the sum unchanged.
 */
#include "framework/core/SafeTimer.h"

#include "framework/lifecycle/AppOpenCloseEvents.h"
#include "framework/startup/RunStatics.h"
#include "framework/startup/SingleInstance.h"
#include "utilities/collections/Utils.h"

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/TypeBuilder.h"
#include "engine/runtime/StartupHooks.h"
#include "engine/runtime/Time.h"

#include <algorithm>
#include <utility>

namespace BraskEngine {

const bool SafeTimer::_resetRegistered = (RunStatics::Register(&SafeTimer::ResetStatics), true);

// The first timer's constructor creates the list, so timers with static storage find it ready and
// are destroyed before it.
std::vector<SafeTimer*>& SafeTimer::Timers() {
    static std::vector<SafeTimer*> timers;
    return timers;
}

void SafeTimer::ResetStatics() { _wasAppJustResumed = false; }

// The saved values build their keys from the member `_timerID`, which must therefore stay declared
// before them.
SafeTimer::SafeTimer(std::string timerID, bool paused, bool pauseForPopups)
    : _timerID(std::move(timerID)),
      _pauseForPopups(pauseForPopups),
      _savedTime(Utils::MakeSafeIDStr(_timerID), &SaveDataService::IGroup::GetFloat, &SaveDataService::IGroup::SetFloat,
                 0.0f, SAVE_DATA_GROUP_ID),
      _isPaused(Utils::MakeSafeIDStr(_timerID) + "_PAUSED", &SaveDataService::IGroup::GetBool,
                &SaveDataService::IGroup::SetBool, paused, SAVE_DATA_GROUP_ID) {
    Timers().push_back(this);
}

SafeTimer::~SafeTimer() { std::erase(Timers(), this); }

void SafeTimer::Reset(bool andPause) {
    _savedTime._pValue(0.0f);
    _timeSinceSave = 0;
    _isPaused._pValue(andPause);
}

void SafeTimer::StaticInit() {
    AppOpenCloseEvents::_pOnAppOpen().Subscribe(&SafeTimer::OnAppOpen);
    AppOpenCloseEvents::_pOnAppClose().Subscribe(&SafeTimer::OnAppClose);
    SaveDataService::_pOnSave().Subscribe(&SafeTimer::OnSave);
    engine::GameObject::Create("SafeTimersUpdater").AddComponent<Updater>();
}

void SafeTimer::Advance(float deltaTime) {
    // Reading the flag also clears it, so one frame is dropped for all timers.
    if (std::exchange(_wasAppJustResumed, false)) return;
    for (SafeTimer* timer : Timers()) {
        if (!timer->_pIsPaused()) timer->_timeSinceSave += deltaTime;
    }
}

void SafeTimer::OnAppOpen() {
    _wasAppJustResumed = true;
    if (!AppOpenCloseEvents::_pClosedForPopup()) return;
    const auto closedSeconds = static_cast<float>(AppOpenCloseEvents::_pAppClosedTimeSpan().TotalSeconds());
    for (SafeTimer* timer : Timers()) {
        // After a 12 second popup a running timer gains 12 here; the skipped next frame keeps them
        // from counting twice.
        if (!timer->_pIsPaused() && !timer->_pauseForPopups) timer->_timeSinceSave += closedSeconds;
    }
}

void SafeTimer::OnSave() {
    // Paused timers are included, since they may hold seconds counted before the pause: 100 stored
    // and 2.5 unsaved become 102.5 and 0.
    for (SafeTimer* timer : Timers()) {
        timer->_savedTime._pValue(timer->_savedTime._pValue() + timer->_timeSinceSave);
        timer->_timeSinceSave = 0;
    }
}

void SafeTimer::Updater::OnCreate() {
    constexpr SingleInstancePolicy POLICY{engine::LogType::Error, "[SafeTimer] ",
                                          "Updater: Singleton instance already exists"};
    if (!ClaimSingleInstance(_instance, *this, POLICY)) return;
    engine::DontDestroyOnLoad(&GetGameObject());
}

void SafeTimer::Updater::OnFrame() {
    // A second updater advancing the same list would count each frame twice.
    if (_instance.Get() == this) Advance(engine::Time::UnscaledDeltaTime());
}

void SafeTimer::Updater::OnRemove() { ReleaseSingleInstance(_instance, *this); }

ENGINE_REGISTER_TYPE(SafeTimer::Updater)

}  // namespace BraskEngine

ENGINE_STARTUP_HOOK(BeforeSceneLoad, BraskEngine::SafeTimer::StaticInit)
