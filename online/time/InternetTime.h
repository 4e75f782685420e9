#pragma once

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/time/DateTime.h"
#include "framework/pooling/EInitializeType.h"
#include "framework/startup/InitialisationProxy.h"

#include <memory>
#include <vector>

namespace engine {
template <class T>
class TypeBuilder;
class WebTransfer;
}  // namespace engine

namespace BraskEngine {

// The game's clock: _pFallbackNow is the UTC time that every day- or time-based rule reads, installed as
// the framework's GameClock. It follows a web server's time once a synchronisation has succeeded and the
// device's UTC time until then. A synchronisation GETs the time site (the setting "online.timeSiteUrl"),
// reads its "date" response header (IMF-fixdate, the name in any case) and takes it as the time of the
// middle of the round trip. It repeats every _serverTimeSyncPeriodSecs of unscaled time after the last
// one ended, and after every resume once the application has been paused. The live clock is the
// component created last; it survives scene loads.
//
// As a start-up target it waits, with _initType INIT_FACADE, for the first synchronisation (at most
// _initWaitTimeout seconds); with any other _initType it finishes at once.
class InternetTime final : public engine::Component, public InitialisationProxy::ITarget {
    ENGINE_TYPE(InternetTime, engine::Component)
public:
    static constexpr const char* LOG_TAG = "[InternetTime] ";
    static constexpr const char* TIME_SITE_SETTING = "online.timeSiteUrl";
    using Action = engine::Delegate<void()>;

    // Editor values.
    EInitializeType _initType = EInitializeType::MANUAL;
    bool _useDeviceTime = false;
    float _serverTimeSyncPeriodSecs = 0;
    float _initWaitTimeout = 0;

    // The game clock: the live clock's GetNow(true); without one, the device's UTC time and a warning.
    static engine::DateTime _pFallbackNow();
    static engine::DateTime _pFallbackToday() { return _pFallbackNow().Date(); }
    // The live clock's GetNow(false); the smallest date-time without one.
    static engine::DateTime _pInternetNow();
    static engine::DateTime _pInternetToday() { return _pInternetNow().Date(); }
    static engine::DateTime _pDeviceNow();
    static engine::DateTime _pDeviceToday() { return _pDeviceNow().Date(); }
    static bool _pHasInternetTime();
    static InternetTime* _pInstance() { return _instance.Get(); }

    // With _useDeviceTime: the device's UTC time; after a synchronisation: the server time moved on with
    // the device's clock; otherwise with `fallback` the device's UTC time, else an error and the smallest
    // date-time.
    engine::DateTime GetNow(bool fallback) const;

    // Starts a synchronisation whose end sets _isInitialised and then calls onComplete.
    void Init(const Action& onComplete);
    // Starts a synchronisation with that completion. Several may run at once.
    void GetInternetTime(const Action& onComplete);
    void RequestServerTimeSync() { _wantServerTimeSync = true; }
    void ScheduleServerTimeSync() { _serverTimeSyncTimer = _serverTimeSyncPeriodSecs; }
    void OnServerTimeSyncComplete() { ScheduleServerTimeSync(); }
    void UpdateServerTimeSync(float dt);

    bool _pIsInitialised() const { return _isInitialised; }
    float _pServerTimeSyncTimer() const { return _serverTimeSyncTimer; }
    engine::DateTime _pCachedServerTime() const { return _cachedServerTime; }
    engine::DateTime _pCachedDeviceTime() const { return _cachedDeviceTime; }
    size_t _pRunningSyncCount() const { return _syncs.size(); }

    InitialisationState _pInitialisationState() const override { return _initState; }
    void _pInitialisationState(InitialisationState state) override { _initState = state; }
    void OnStartInitialising() override;
    InitialisationState OnUpdateInitialising() override;

    static void Describe(engine::TypeBuilder<InternetTime>& type);

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnApplicationPause(bool paused) override;

private:
    // One synchronisation in flight, stepped once per frame.
    struct Sync {
        std::shared_ptr<engine::WebTransfer> request;
        engine::DateTime requestTime;
        Action onComplete;
    };

    void StepSync(Sync& sync);

    inline static engine::Ref<InternetTime> _instance;
    bool _isInitialised = false;
    float _serverTimeSyncTimer = 0;
    bool _wantServerTimeSync = false;
    bool _hasValidCachedTimeData = false;
    engine::DateTime _cachedServerTime;
    engine::DateTime _cachedDeviceTime;
    bool _wasPaused = false;
    InitialisationState _initState = InitialisationState::WAITING_TO_START;
    double _initStartTime = 0;
    std::vector<std::unique_ptr<Sync>> _syncs;
};

}  // namespace BraskEngine
