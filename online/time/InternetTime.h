#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/time/DateTime.h"
#include "framework/startup/InitialisationProxy.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace BraskEngine {

// The game's clock: _pFallbackNow is the UTC time that every day- or time-based rule reads, installed as
// the framework's GameClock. Until a synchronisation with a web server has succeeded it is the device's
// UTC time. The live clock is the component created last; it survives scene loads.
//
// As a start-up target it finishes at once.
class InternetTime final : public engine::Component, public InitialisationProxy::ITarget {
    ENGINE_TYPE(InternetTime, engine::Component)
public:
    static constexpr const char* LOG_TAG = "[InternetTime] ";

    // Editor value: always answer the device's UTC time.
    bool _useDeviceTime = false;

    // The game clock: the live clock's GetNow(true); without one, the device's UTC time and a warning.
    static engine::DateTime _pFallbackNow();
    static engine::DateTime _pDeviceNow();

    // The device's UTC time with _useDeviceTime or with `fallback`; otherwise (no synchronised time) an
    // error and the smallest date-time.
    engine::DateTime GetNow(bool fallback) const;

    InitialisationState _pInitialisationState() const override { return _initState; }
    void _pInitialisationState(InitialisationState state) override { _initState = state; }
    void OnStartInitialising() override;
    InitialisationState OnUpdateInitialising() override { return _initState; }

    static void Describe(engine::TypeBuilder<InternetTime>& type);

protected:
    void OnCreate() override;

private:
    inline static engine::Ref<InternetTime> _instance;
    InitialisationState _initState = InitialisationState::WAITING_TO_START;
};

}  // namespace BraskEngine
