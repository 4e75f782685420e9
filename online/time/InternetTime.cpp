#include "online/time/InternetTime.h"

#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/TypeBuilder.h"
#include "engine/runtime/Time.h"
#include "framework/services/GameClock.h"

#include <string>

namespace BraskEngine {

namespace {

[[maybe_unused]] const bool gameClockInstalled = (GameClock::InstallSource(&InternetTime::_pFallbackNow), true);

}  // namespace

void InternetTime::Describe(engine::TypeBuilder<InternetTime>& type) { ENGINE_FIELD(type, _useDeviceTime); }

engine::DateTime InternetTime::_pFallbackNow() {
    if (!_instance) {
        engine::Log::Warning(std::string(LOG_TAG) + "No InternetTime instance");
        return _pDeviceNow();
    }
    return _instance->GetNow(true);
}

engine::DateTime InternetTime::_pDeviceNow() { return engine::Time::UtcNow(); }

engine::DateTime InternetTime::GetNow(bool fallback) const {
    if (_useDeviceTime || fallback) return _pDeviceNow();
    engine::Log::Error(std::string(LOG_TAG) + "GetNow: No valid time data");
    return engine::DateTime::MinValue();
}

void InternetTime::OnStartInitialising() { _initState = InitialisationState::FINISHED; }

void InternetTime::OnCreate() {
    _instance = this;
    engine::DontDestroyOnLoad(&GetGameObject());
}

ENGINE_REGISTER_TYPE(InternetTime)

}  // namespace BraskEngine
