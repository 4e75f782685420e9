/*
 * Starts the analytics adapters, holds the shared global data and passes events on to the
 * adapters. Start-up collects the adapters and event targets, opens a job for each adapter, and on
 * completion drains the static event queue before it reports FINISHED. Direct events and queued
 * ones meet in Deliver, which picks the parameters each adapter receives. The queue belongs to no
 * instance, so events can be stored before a facade exists.
 */
#include "online/analytics/AnalyticsFacade.h"

#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "engine/runtime/Time.h"
#include "framework/startup/RunStatics.h"
#include "framework/startup/SingleInstance.h"

#include <deque>
#include <memory>
#include <string>

namespace BraskEngine::Analytics {

namespace {

// A function-local static is built on first use, so queuing does not depend on the initialisation
// order of other statics.
std::deque<AnalyticsFacade::QueuedCustomEventData>& CustomEventQueue() {
    static std::deque<AnalyticsFacade::QueuedCustomEventData> queue;
    return queue;
}

constexpr SingleInstancePolicy DUPLICATE_POLICY{engine::LogType::Error, AnalyticsFacade::LOG_TAG,
                                                "Instance already exists", false,
                                                SingleInstancePolicy::eRemove::OBJECT};

}  // namespace

// The comma operator drops the result of Register and yields true, which lets the registration run
// as part of initialising a static.
const bool AnalyticsFacade::_resetRegistered = (RunStatics::Register(&AnalyticsFacade::ResetStatics), true);

void AnalyticsFacade::ResetStatics() {
    _instance.Reset();
    CustomEventQueue().clear();
}

size_t AnalyticsFacade::_pQueuedEventCount() { return CustomEventQueue().size(); }

void AnalyticsFacade::OnCreate() { ClaimSingleInstance(_instance, *this, DUPLICATE_POLICY); }

void AnalyticsFacade::OnRemove() { ReleaseSingleInstance(_instance, *this); }

// An int 3 replaced by an int 3 is no change, but replaced by a float 3.0 it is one, since the
// kinds differ. A null for an absent key changes nothing.
bool AnalyticsFacade::SetDictData(AnalyticsDictionary& data, const std::string& key, const AnalyticsValue& value) {
    const bool isNull = std::holds_alternative<std::monostate>(value);
    const AnalyticsValue* stored = data.Find(key);
    if (stored == nullptr) {
        if (isNull) return false;
        data.Set(key, value);
        return true;
    }
    if (isNull) return data.Remove(key);
    if (ValueEquals(*stored, value)) return false;
    data.Set(key, value);
    return true;
}

void AnalyticsFacade::SetGlobalData(const std::string& key, const AnalyticsValue& value) {
    if (!SetDictData(_globalData, key, value)) return;
    // Before start-up has collected the adapters this list is empty; StartSystems later hands them
    // the values gathered so far.
    for (const engine::Ref<IAnalyticsSystem>& system : _activeSystems) {
        if (system && system->_pGlobalDataHandling() == EGlobalDataHandling::SET_ONE) system->SetGlobalData(key, value);
    }
}

void AnalyticsFacade::SendOrQueueCustomEvent(const std::string& eventId, const AnalyticsDictionary& eventData,
                                             IAnalyticsSystem* specificSystem) {
    if (AnalyticsFacade* facade = _pInstance()) {
        if (facade->_pIsDisabled()) return;
        // This stays false while the queue drains, so a new event joins the back and cannot
        // overtake older ones.
        if (facade->_pIsInitialized()) {
            facade->CustomEvent(eventId, eventData, specificSystem);
            return;
        }
    }
    CustomEventQueue().push_back({eventId, eventData, specificSystem});
}

void AnalyticsFacade::OnStartInitialising() {
    _isSendingQueuedEvents = false;
    // Must be set before the calls below, because OnSystemsStarted may set FINISHED before this
    // method returns.
    _initState = InitialisationState::INITIALISING;
    if (_disableAnalytics) {
        // The disabled path also goes through here, so events queued earlier are still taken off
        // the queue, though not delivered.
        OnSystemsStarted();
        return;
    }
    CollectActiveSystems();
    FindMainEventSystems();
    StartSystems();
}

void AnalyticsFacade::CollectActiveSystems() {
    _activeSystems.clear();
    for (IAnalyticsSystem* system : GetGameObject().GetComponentsInChildren<IAnalyticsSystem>()) {
        _activeSystems.emplace_back(system);
    }
}

// Keeps the order of the scene list, which is the order of delivery. Empty references are skipped
// silently, objects without an adapter with an error.
void AnalyticsFacade::FindMainEventSystems() {
    _mainEventSystemsInt.clear();
    for (const engine::Ref<engine::GameObject>& object : _mainEventSystems) {
        if (!object) continue;
        IAnalyticsSystem* system = object->GetComponent<IAnalyticsSystem>();
        if (system == nullptr) {
            engine::Log::Error(
                std::string(LOG_TAG) +
                "FindMainEventSystems: Failed to find IAnalyticsSystem script on GameObject: " + object->GetName());
            continue;
        }
        _mainEventSystemsInt.emplace_back(system);
    }
}

void AnalyticsFacade::StartSystems() {
    _jobCounter = std::make_unique<JobCounter>(JobCounter::Action(this, &AnalyticsFacade::OnSystemsStarted));
    // Without this extra job, an adapter that completes at once could end the count before later
    // adapters have been started.
    _jobCounter->BeginJob();  // the guard, closed once every adapter has been started
    for (const engine::Ref<IAnalyticsSystem>& system : _activeSystems) {
        if (!system) continue;
        _jobCounter->BeginJob();
        // Each adapter closes its own job once: a later completion (a restarted service) is ignored.
        auto done = std::make_shared<bool>(false);
        const IAnalyticsSystem::DOnComplete onComplete(this, [this, done] {
            if (*done) return;
            *done = true;
            _jobCounter->EndJob();
        });
        // An adapter that returns false will not call back, so its job is closed here.
        if (!system->Initialise(onComplete)) onComplete();
    }
    // Runs before the guard job closes, so adapters hold the global data before any queued event
    // is sent. SET_ONE adapters get one call per stored pair.
    for (const engine::Ref<IAnalyticsSystem>& system : _activeSystems) {
        if (!system) continue;
        switch (system->_pGlobalDataHandling()) {
            case EGlobalDataHandling::SET_ALL: system->SetAllGlobalData(_globalData); break;
            case EGlobalDataHandling::SET_ONE:
                for (const auto& [key, value] : _globalData) system->SetGlobalData(key, value);
                break;
            case EGlobalDataHandling::NONE:
            case EGlobalDataHandling::REQUEST: break;
        }
    }
    _jobCounter->EndJob();
}

void AnalyticsFacade::OnSystemsStarted() {
    // With events waiting, the state stays INITIALISING and OnUpdateInitialising finishes the
    // work.
    if (!CustomEventQueue().empty()) {
        _isSendingQueuedEvents = true;
    } else {
        _initState = InitialisationState::FINISHED;
    }
}

// Sends at most one queued event per call. With a spacing of 0.5 s and frames of 0.2 s, the first
// goes out at once and the next three updates later, as the timer runs 0.3, 0.1, -0.1. The
// overshoot is not carried over.
InitialisationState AnalyticsFacade::OnUpdateInitialising() {
    if (!_isSendingQueuedEvents) return _initState;
    std::deque<QueuedCustomEventData>& queue = CustomEventQueue();
    if (_queuedEventTimer > 0.0f) _queuedEventTimer -= engine::Time::DeltaTime();
    if (_queuedEventTimer <= 0.0f && !queue.empty()) {
        // Taken off the queue before delivery, so an event queued by an adapter meanwhile goes
        // behind the rest and leaves this one untouched.
        const QueuedCustomEventData queued = std::move(queue.front());
        queue.pop_front();
        // Calls Deliver directly, since CustomEvent refuses events until the state is FINISHED.
        if (!_disableAnalytics) Deliver(queued._eventId, queued._eventData, queued._specificSystem.Get());
        _queuedEventTimer = _queuedEventSpacingSecs;
    }
    if (queue.empty()) {
        _isSendingQueuedEvents = false;
        _initState = InitialisationState::FINISHED;
    }
    return _initState;
}

void AnalyticsFacade::CustomEvent(const std::string& eventId, const AnalyticsDictionary& eventData,
                                  IAnalyticsSystem* specificSystem) {
    if (_disableAnalytics) return;
    if (_initState != InitialisationState::FINISHED) {
        engine::Log::Error(std::string(LOG_TAG) + "CustomEvent: AnalyticsFacade is not initialized: " + eventId);
        return;
    }
    Deliver(eventId, eventData, specificSystem);
}

void AnalyticsFacade::Deliver(const std::string& eventId, const AnalyticsDictionary& eventData,
                              IAnalyticsSystem* specificSystem) {
    // The merged parameters are built once per event, and only when there is global data to merge.
    std::unique_ptr<AnalyticsDictionary> merged;
    if (!_globalData.Empty()) {
        merged = std::make_unique<AnalyticsDictionary>(eventData);
        // A global value wins over the event's own: an event with level 3 and a global level 5
        // gives 5. No global value is null, so merging never removes a parameter.
        for (const auto& [key, value] : _globalData) SetDictData(*merged, key, value);
    }
    int failures = 0;
    const auto deliverTo = [&](IAnalyticsSystem* system) {
        if (system == nullptr) return;
        const bool takesMerged = system->_pGlobalDataHandling() == EGlobalDataHandling::NONE;
        // Pushed again for each event, so changes made since the last one reach these adapters
        // without a call from SetGlobalData.
        if (system->_pGlobalDataHandling() == EGlobalDataHandling::SET_ALL) system->SetAllGlobalData(_globalData);
        const AnalyticsDictionary& data = (takesMerged && merged) ? *merged : eventData;
        DebugLogEvent(eventId, data, system);
        if (!system->CustomEvent(eventId, data)) ++failures;
    };
    // A specific adapter need not be among the listed event targets.
    if (specificSystem != nullptr) {
        deliverTo(specificSystem);
    } else {
        for (const engine::Ref<IAnalyticsSystem>& system : _mainEventSystemsInt) deliverTo(system.Get());
    }
    // One warning covers the whole event, however many adapters refused it.
    if (failures > 0) {
        engine::Log::Warning(std::string(LOG_TAG) + std::to_string(failures) +
                             " analytics systems did not process the event: " + eventId);
    }
}

void AnalyticsFacade::DebugLogEvent(const std::string& /*eventId*/, const AnalyticsDictionary& /*eventData*/,
                                    const IAnalyticsSystem* /*system*/) const {}

void AnalyticsFacade::Describe(engine::TypeBuilder<AnalyticsFacade>& type) {
    ENGINE_FIELD(type, _mainEventSystems);
    ENGINE_FIELD(type, _disableAnalytics);
    ENGINE_FIELD(type, _queuedEventSpacingSecs);
}

ENGINE_REGISTER_TYPE(AnalyticsFacade)

}  // namespace BraskEngine::Analytics
