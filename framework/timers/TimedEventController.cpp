/*
 * Runs timed events that outlast a session: static calls start, extend, shorten and query timers
 * in one shared TimedEventSystem, while a single persistent controller component updates it each
 * frame. The controller loads the saved timers when it is created and writes them back whenever
 * the save service raises its save event. Calls that start, change or register a timer first make
 * sure that a controller exists. The timers live in static state rather than in the component, so
 * a query needs no instance.
 */
#include "framework/timers/TimedEventController.h"

#include "framework/services/GameClock.h"
#include "framework/startup/RunStatics.h"
#include "framework/startup/SingleInstance.h"

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"

#include <utility>

namespace BraskEngine {

// The comma expression runs the registration during static initialisation; the stored value is
// just true.
const bool TimedEventController::_resetRegistered = (RunStatics::Register(&TimedEventController::ResetStatics), true);

void TimedEventController::ResetStatics() {
    _instance.Reset();
    _eventSystem = TimedEventSystem();
    _saveDataGroup.reset();
}

void TimedEventController::EnsureInstance() {
    // Without a current world no object can be created, so the call does nothing and the static
    // timer system is used without a controller.
    if (_instance || engine::World::TryCurrent() == nullptr) return;
    engine::GameObject::Create(OBJECT_NAME).AddComponent<TimedEventController>();
}

const SaveDataService::GroupPtr& TimedEventController::_pSaveDataGroup() {
    // The outer optional remembers a null group as well, so creation is attempted once until
    // ResetStatics clears it; callers must check the group for null.
    if (!_saveDataGroup) _saveDataGroup = SaveDataService::CreateSaveDataGroup(SAVE_DATA_GROUP_ID);
    return *_saveDataGroup;
}

// A second controller leaves the timers, the save data and the save subscription to the first.
void TimedEventController::OnCreate() {
    constexpr SingleInstancePolicy POLICY{engine::LogType::Warning, LOG_TAG,
                                          "A controller already exists, removing the duplicate on: ", true,
                                          SingleInstancePolicy::eRemove::COMPONENT};
    if (!ClaimSingleInstance(_instance, *this, POLICY)) return;
    engine::DontDestroyOnLoad(&GetGameObject());
    Initialise();
}

void TimedEventController::Initialise() {
    SaveDataService::_pOnSave().Subscribe(&TimedEventController::Save);
    Load();
}

void TimedEventController::OnFrame() {
    // A duplicate may still get a frame before its removal takes effect; the check keeps it from
    // updating the shared timers.
    if (_instance.Get() == this) _eventSystem.Update();
}

void TimedEventController::OnRemove() {
    // The release fails for a duplicate, so removing one leaves the first controller's save
    // subscription in place.
    if (ReleaseSingleInstance(_instance, *this)) SaveDataService::_pOnSave().Unsubscribe(&TimedEventController::Save);
}

void TimedEventController::Load() {
    const SaveDataService::GroupPtr& group = _pSaveDataGroup();
    if (!group) return;
    const std::string text = group->GetString(SAVE_DATA_KEY, std::string()).value_or("");
    if (text.empty()) return;
    // Text that does not parse leaves the present timers untouched; text that does replaces the
    // whole system, not single timers.
    if (std::optional<TimedEventSystem> loaded = TimedEventSystem::FromJson(text)) _eventSystem = std::move(*loaded);
}

void TimedEventController::Save() {
    if (const SaveDataService::GroupPtr& group = _pSaveDataGroup())
        group->SetString(SAVE_DATA_KEY, _eventSystem.ToJson());
}

void TimedEventController::StartEvent(ITimedEvent& timedEvent, double duration) {
    // Comes before the check and the start, because a new controller's Load replaces the timer
    // system and would discard a timer started earlier.
    EnsureInstance();
    // A running timer keeps its expiry: starting it for 60 seconds with 10 left changes nothing.
    if (_eventSystem.IsEventActive(timedEvent)) return;
    _eventSystem.StartEvent(timedEvent._pTimedEventId(), duration);
}

// The new expiry is worked out (it cannot fail) before the old timer finishes, so that the timer is never
// left finished without its replacement.
void TimedEventController::AddToEventTime(ITimedEvent& timedEvent, double additionalTime) {
    EnsureInstance();
    if (!_eventSystem.IsEventActive(timedEvent)) {
        StartEvent(timedEvent, additionalTime);
        return;
    }
    // The new time counts from now: with 30 seconds left and 60 added, the timer restarts for 90.
    RestartWith(timedEvent, GetRemaingEventTime(timedEvent).TotalSeconds() + additionalTime);
}

void TimedEventController::DeductFromEventTime(ITimedEvent& timedEvent, double deductedTime) {
    EnsureInstance();
    if (!_eventSystem.IsEventActive(timedEvent)) return;
    // Deducting more than is left passes on a negative duration: 30 seconds left less 45 gives
    // -15.
    RestartWith(timedEvent, GetRemaingEventTime(timedEvent).TotalSeconds() - deductedTime);
}

void TimedEventController::RestartWith(ITimedEvent& timedEvent, double duration) {
    const engine::DateTime expiry = TimedEventSystem::ExpiryAfter(duration);
    // False holds back the completion callback, since the timer is only being replaced under the
    // same id.
    _eventSystem.ForceEventFinished(timedEvent, false);
    _eventSystem.StartEventUntil(timedEvent._pTimedEventId(), expiry);
}

void TimedEventController::RegisterTimedEvent(ITimedEvent& timedEvent, engine::Delegate<void()> onComplete) {
    EnsureInstance();
    _eventSystem.RegisterEvent(timedEvent, std::move(onComplete));
}

void TimedEventController::UnRegisterTimedEvent(ITimedEvent& timedEvent) { _eventSystem.UnRegisterEvent(timedEvent); }

void TimedEventController::ForceEventFinished(ITimedEvent& timedEvent, bool invokeComplete) {
    _eventSystem.ForceEventFinished(timedEvent, invokeComplete);
}

bool TimedEventController::IsEventActive(ITimedEvent& timedEvent) { return _eventSystem.IsEventActive(timedEvent); }

engine::TimeSpan TimedEventController::GetRemaingEventTime(ITimedEvent& timedEvent) {
    // Negative once the expiry has passed.
    return _eventSystem.GetEventExpiryDateTime(timedEvent) - GameClock::Now();
}

std::string TimedEventController::GetRemainingTimeFormatted(ITimedEvent& timedEvent) {
    std::string formatted = TimeSpanToFormattedStringStrippedMinimised(GetRemaingEventTime(timedEvent));
    // The formatter tests absolute sizes, so a time past the expiry would still give a non-zero
    // text; the expired and inactive checks turn it into "0s".
    if (formatted.empty() || _eventSystem.HasEventExpired(timedEvent) || !_eventSystem.IsEventActive(timedEvent)) {
        return "0s";
    }
    return formatted;
}

std::string TimedEventController::TimeSpanToFormattedStringStrippedMinimised(engine::TimeSpan span) {
    // The absolute span decides which parts appear, while the printed numbers come from the signed
    // one. Zero parts are left out, and seconds are dropped from one day up: 1 day, 2 hours and 30
    // seconds gives "1d 2h".
    const engine::TimeSpan a = span.Duration();
    std::string text;
    if (a.Days() >= 1) text += std::to_string(span.Days()) + "d ";
    if (a.Hours() > 0) text += std::to_string(span.Hours()) + "h ";
    if (a.Minutes() > 0) text += std::to_string(span.Minutes()) + "m ";
    if (a.Seconds() >= 1 && a.Days() < 1) text += std::to_string(span.Seconds()) + "s";
    // Removes the space left when no seconds follow: 5 minutes exactly builds "5m " and returns
    // "5m".
    if (text.ends_with(' ')) text.pop_back();
    return text.empty() ? "0s" : text;
}

std::vector<TimedEventSystem::EventItem> TimedEventController::GetAllActiveEvents() {
    return _eventSystem.GetAllActiveEvents();
}

TimedEventController::Stats TimedEventController::EditorGetStats() {
    return {_eventSystem._pNumEvents(), _eventSystem._pNumExpiredEvents(), _eventSystem._pNumActiveEvents()};
}

std::optional<std::string> TimedEventController::EditorGetEventIdByIndex(int i) {
    if (i < 0 || i >= _eventSystem._pNumEvents()) return std::nullopt;
    return _eventSystem.GetEventByIndex(i)._id;
}

engine::DateTime TimedEventController::EditorGetEventExpiryByIndex(int i) {
    // An index out of range answers the minimum date instead of reaching the timer list.
    if (i < 0 || i >= _eventSystem._pNumEvents()) return engine::DateTime::MinValue();
    return _eventSystem.GetEventByIndex(i).GetExpiryDateTime();
}

ENGINE_REGISTER_TYPE(TimedEventController)

}  // namespace BraskEngine
