#pragma once

#include "online/analytics/AnalyticsDictionary.h"
#include "online/analytics/IAnalyticsSystem.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "framework/startup/InitialisationProxy.h"
#include "framework/startup/JobCounter.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
template <class T>
class TypeBuilder;
}

namespace BraskEngine::Analytics {

// The framework's one entry for analytics: owns the adapters on its object and below it, starts them as
// one start-up job, keeps the global data that goes with every event and fans each custom event out to
// the adapters listed as event targets. Events are delivered only once the job has finished; events
// queued through SendOrQueueCustomEvent before then are drained one per `_queuedEventSpacingSecs`.
//   AnalyticsFacade::_pInstance()->CustomEvent("level_start", data);
class AnalyticsFacade final : public engine::Component, public InitialisationProxy::ITarget {
    ENGINE_TYPE(AnalyticsFacade, engine::Component)
public:
    static constexpr const char* TYPE_NAME = "AnalyticsFacade";
    static constexpr std::string_view LOG_TAG = "[AnalyticsFacade] ";
    static constexpr bool DISABLE_ANALYTICS_DEFAULT = false;

    struct QueuedCustomEventData {
        std::string _eventId;
        AnalyticsDictionary _eventData;  // a private copy
        engine::Ref<IAnalyticsSystem> _specificSystem;
    };

    // Scene values: the objects whose adapter is an event target, in order; analytics switched off; the
    // spacing of queued events at start-up.
    std::vector<engine::Ref<engine::GameObject>> _mainEventSystems;
    bool _disableAnalytics = DISABLE_ANALYTICS_DEFAULT;
    float _queuedEventSpacingSecs = 0.0f;

    static AnalyticsFacade* _pInstance() { return _instance.Get(); }
    bool _pIsDisabled() const { return _disableAnalytics; }
    bool _pIsInitialized() const { return _initState == InitialisationState::FINISHED && !_disableAnalytics; }
    const AnalyticsDictionary& _pGlobalData() const { return _globalData; }
    static size_t _pQueuedEventCount();

    // Sends one event now (dropped with an error before the start-up job has finished): to
    // `specificSystem` alone when given, else to every event target.
    void CustomEvent(const std::string& eventId, const AnalyticsDictionary& eventData = {},
                     IAnalyticsSystem* specificSystem = nullptr);
    // Sends through the live, initialised facade; queues the event while there is none or it is starting;
    // drops it when analytics is disabled.
    static void SendOrQueueCustomEvent(const std::string& eventId, const AnalyticsDictionary& eventData = {},
                                       IAnalyticsSystem* specificSystem = nullptr);
    // Updates the global table by the dictionary rule; a change goes to every SET_ONE adapter.
    void SetGlobalData(const std::string& key, const AnalyticsValue& value);
    // The first adapter of the facade's hierarchy of type T; null before start-up has collected them.
    template <class T>
    T* GetAnalyticsSystem() const;

    // The dictionary rule: answers whether `data` changed (a null value removes, an equal value keeps).
    static bool SetDictData(AnalyticsDictionary& data, const std::string& key, const AnalyticsValue& value);

    InitialisationState _pInitialisationState() const override { return _initState; }
    void _pInitialisationState(InitialisationState state) override { _initState = state; }
    void OnStartInitialising() override;
    InitialisationState OnUpdateInitialising() override;

    // A hook for debugging; it does nothing.
    void DebugLogEvent(const std::string& eventId, const AnalyticsDictionary& eventData,
                       const IAnalyticsSystem* system) const;

    static void Describe(engine::TypeBuilder<AnalyticsFacade>& type);

protected:
    void OnCreate() override;
    void OnRemove() override;

private:
    void CollectActiveSystems();
    void FindMainEventSystems();
    void StartSystems();
    void OnSystemsStarted();
    void Deliver(const std::string& eventId, const AnalyticsDictionary& eventData, IAnalyticsSystem* specificSystem);
    static void ResetStatics();

    inline static engine::Ref<AnalyticsFacade> _instance;
    static const bool _resetRegistered;

    std::vector<engine::Ref<IAnalyticsSystem>> _mainEventSystemsInt;
    std::vector<engine::Ref<IAnalyticsSystem>> _activeSystems;
    AnalyticsDictionary _globalData;
    InitialisationState _initState = InitialisationState::WAITING_TO_START;
    bool _isSendingQueuedEvents = false;
    float _queuedEventTimer = 0.0f;
    std::unique_ptr<JobCounter> _jobCounter;
};

template <class T>
T* AnalyticsFacade::GetAnalyticsSystem() const {
    for (const engine::Ref<IAnalyticsSystem>& system : _activeSystems) {
        if (T* typed = dynamic_cast<T*>(system.Get())) return typed;
    }
    return nullptr;
}

}  // namespace BraskEngine::Analytics
