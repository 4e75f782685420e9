/*
 * Derives the current time from a pair of cached moments, a server time and the device time that
 * belongs to it, and moves the server time on by what the device clock has advanced since. Init or
 * a due repeat queues a web request in _syncs; OnFrame finds the finished ones and hands them to
 * StepSync, which fills the pair, restarts the repeat timer and runs the completion. The repeat
 * timer and resume requests are served only after an Init has completed. A failed request leaves
 * an earlier pair in use.
 */
#include "online/time/InternetTime.h"

#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/TypeBuilder.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Time.h"
#include "engine/text/InvariantText.h"
#include "engine/web/WebTransfer.h"
#include "framework/services/GameClock.h"

#include <string>

namespace BraskEngine {

namespace {

// Installed during static initialisation, before a component need exist; _pFallbackNow copes with
// that by answering the device time.
[[maybe_unused]] const bool gameClockInstalled = (GameClock::InstallSource(&InternetTime::_pFallbackNow), true);

}  // namespace

void InternetTime::Describe(engine::TypeBuilder<InternetTime>& type) {
    ENGINE_FIELD(type, _initType);
    ENGINE_FIELD(type, _useDeviceTime);
    ENGINE_FIELD(type, _serverTimeSyncPeriodSecs);
    ENGINE_FIELD(type, _initWaitTimeout);
}

engine::DateTime InternetTime::_pFallbackNow() {
    if (!_instance) {
        engine::Log::Warning(std::string(LOG_TAG) + "No InternetTime instance");
        return _pDeviceNow();
    }
    return _instance->GetNow(true);
}

engine::DateTime InternetTime::_pInternetNow() {
    if (!_instance) {
        engine::Log::Error(std::string(LOG_TAG) + "No InternetTime instance");
        return engine::DateTime::MinValue();
    }
    return _instance->GetNow(false);
}

engine::DateTime InternetTime::_pDeviceNow() { return engine::Time::UtcNow(); }

// Also true with _useDeviceTime, although no server has been asked then, because GetNow(false) can
// answer without an error.
bool InternetTime::_pHasInternetTime() {
    return _instance && (_instance->_hasValidCachedTimeData || _instance->_useDeviceTime);
}

engine::DateTime InternetTime::GetNow(bool fallback) const {
    if (_useDeviceTime) return _pDeviceNow();
    // With server time 12:00:00 cached against device time 11:58:00, a device clock at 12:03:00
    // gives 12:05:00. Changing the device clock shifts the result by the same amount until the
    // next successful synchronisation.
    if (_hasValidCachedTimeData) return _cachedServerTime + (_pDeviceNow() - _cachedDeviceTime);
    if (fallback) return _pDeviceNow();
    engine::Log::Error(std::string(LOG_TAG) + "GetNow: No valid time data");
    return engine::DateTime::MinValue();
}

void InternetTime::Init(const Action& onComplete) {
    GetInternetTime({this, [this, onComplete] {
                         _isInitialised = true;
                         if (onComplete) onComplete();
                     }});
}

void InternetTime::GetInternetTime(const Action& onComplete) {
    const engine::Engine* running = engine::Engine::TryCurrent();
    const std::string url = running ? running->Settings().GetString(TIME_SITE_SETTING) : std::string();
    auto sync = std::make_unique<Sync>();
    // Taken before the request starts, since StepSync needs the whole round trip to find its
    // middle.
    sync->requestTime = _pDeviceNow();
    sync->onComplete = onComplete;
    sync->request = engine::WebTransfer::Get(url, engine::WebTransfer::eHandler::BUFFER);
    _syncs.push_back(std::move(sync));
}

void InternetTime::StepSync(Sync& sync) {
    const std::optional<std::string>& error = sync.request->Error();
    if (error) {
        engine::Log::Warning(std::string(LOG_TAG) + "GetInternetTime: Error: " + *error);
    } else {
        const std::optional<std::string> date = sync.request->FindResponseHeader("date");
        const std::optional<engine::DateTime> parsed = date ? engine::DateTime::ParseRfc1123(*date) : std::nullopt;
        if (parsed) {
            // This is the frame that noticed the answer, so waiting for that frame counts as part
            // of the round trip. Sent at 10:00:00 and noticed at 10:00:04, the server's date is
            // paired with device time 10:00:02.
            const engine::DateTime receivedTime = _pDeviceNow();
            // Half the round trip, rounded down to whole ticks.
            _cachedDeviceTime = sync.requestTime.AddTicks((receivedTime - sync.requestTime).Ticks() / 2);
            _cachedServerTime = *parsed;
            _hasValidCachedTimeData = true;
        } else {
            engine::Log::Warning(std::string(LOG_TAG) + "GetInternetTime: Error: " +
                                 (date ? "The date header does not parse" : "No date header"));
        }
    }
    // Reached after a failure as well, so the next attempt is still scheduled and a caller waiting
    // on the completion is not left hanging.
    OnServerTimeSyncComplete();
    if (sync.onComplete) sync.onComplete();
}

void InternetTime::UpdateServerTimeSync(float dt) {
    // Zero means the timer is stopped, so a period of 0 gives no periodic repeats. The timer only
    // raises the flag, which lets a timer expiry and a resume in the same frame share one request.
    if (_serverTimeSyncTimer > 0) {
        _serverTimeSyncTimer -= dt;
        if (_serverTimeSyncTimer <= 0) {
            _serverTimeSyncTimer = 0;
            _wantServerTimeSync = true;
        }
    }
    if (_wantServerTimeSync) {
        _wantServerTimeSync = false;
        GetInternetTime({});
    }
}

void InternetTime::OnFrame() {
    // Finished synchronisations end in order; a completion may start another one.
    for (size_t i = 0; i < _syncs.size();) {
        if (!_syncs[i]->request->IsDone()) {
            ++i;
            continue;
        }
        // Taken out of the list before StepSync runs, because a completion that starts another
        // synchronisation appends to _syncs and may reallocate it. The index stays put, as the
        // next entry has moved into this slot.
        std::unique_ptr<Sync> done = std::move(_syncs[i]);
        _syncs.erase(_syncs.begin() + static_cast<std::ptrdiff_t>(i));
        StepSync(*done);
    }
    if (_isInitialised) UpdateServerTimeSync(engine::Time::UnscaledDeltaTime());
}

// Resuming only raises the flag; the request itself starts in a later OnFrame. A resume before
// initialisation has completed is ignored.
void InternetTime::OnApplicationPause(bool paused) {
    if (paused) {
        _wasPaused = true;
    } else if (_wasPaused && _isInitialised) {
        _wantServerTimeSync = true;
    }
}

void InternetTime::OnStartInitialising() {
    _initStartTime = engine::Time::RealtimeSinceStartup();
    _initState = InitialisationState::INITIALISING;
    if (_initType == EInitializeType::INIT_FACADE) {
        // The completion also runs when the synchronisation fails, so FINISHED does not promise a
        // valid server time.
        Init({this, [this] { _initState = InitialisationState::FINISHED; }});
    } else {
        _initState = InitialisationState::FINISHED;
    }
}

// The timeout ends only the waiting: the request stays in _syncs and can still deliver the server
// time later. A timeout of 0 or less sets no limit.
InitialisationState InternetTime::OnUpdateInitialising() {
    if (_initState != InitialisationState::FINISHED && _initWaitTimeout > 0 &&
        engine::Time::RealtimeSinceStartup() - _initStartTime > _initWaitTimeout) {
        engine::Log::Warning(std::string(LOG_TAG) + "Initialization timed out after " +
                             engine::text::FormatFloat(_initWaitTimeout) + " seconds");
        _initState = InitialisationState::FINISHED;
    }
    return _initState;
}

// AWAKE synchronises here and START in OnStart; with MANUAL nothing in this class calls Init, so
// the owner has to.
void InternetTime::OnCreate() {
    _instance = this;
    engine::DontDestroyOnLoad(&GetGameObject());
    if (_initType == EInitializeType::AWAKE) Init({});
}

void InternetTime::OnStart() {
    if (_initType == EInitializeType::START) Init({});
}

ENGINE_REGISTER_TYPE(InternetTime)

}  // namespace BraskEngine
