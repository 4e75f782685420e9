#pragma once

#include "framework/lifecycle/AppOpenCloseEvents.h"

#include "framework/lifecycle/InstanceSubscription.h"

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "utilities/prefs/PlayerPrefsValue.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace BraskEngine {

// Groups the openings of the application into play sessions: an opening after a closure of more than
// _appClosedLengthMaxSecs seconds (600 unless set) ends the current session and begins a new one, a
// shorter closure resumes it, and an opening with no close time recorded begins one. The seconds the
// application was open in the current session add up under "SSFC_SLN", and whether the latest opening
// began a session is kept under "SSFC_INS", so sessions go on across runs.
//
// One component does this, made by the first subscriber from the resource template "AppSessionEvents"
// (or as a new object of that name); it survives scene loads. A second one logs an error and removes
// itself.
//   AppSessionEvents::_pOnBeginSession().Subscribe({this, &Analytics::OnSessionBegun});
class AppSessionEvents final : public engine::Component {
    ENGINE_TYPE(AppSessionEvents, engine::Component)
public:
    static constexpr const char* TYPE_NAME = "AppSessionEvents";
    // The resource template's path.
    static constexpr const char* RESOURCE_NAME = "AppSessionEvents";

    using Subscription = InstanceSubscription;

    AppSessionEvents();

    // Editor value: the longest closure, in seconds, that resumes the session.
    float _appClosedLengthMaxSecs = 600;

    static Subscription _pOnBeginSession() { return {_onBeginSession, &EnsureInstance}; }
    static Subscription _pOnEndSession() { return {_onEndSession, &EnsureInstance}; }
    static Subscription _pOnResumeSession() { return {_onResumeSession, &EnsureInstance}; }

    static void EnsureInstance();
    static AppSessionEvents* _pInstance() { return _instance.Get(); }
    // Whether the handled opening began a session (false before the first opening or without instance).
    static bool _pHasAlreadyBegunNewSession();
    // Whether the handled opening resumed the session.
    static bool _pHasAlreadyResumedOldSession();
    // The length of the current session in seconds as of its latest close; from an end-of-session
    // callback, the length of the session that ends. 0 without instance.
    static float _pEndSessionLength();

    static void Describe(engine::TypeBuilder<AppSessionEvents>& type);

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnRemove() override;

private:
    void OnAppOpen();
    void OnAppClose();
    void BeginSession();
    void EndSession();
    void ResumeSession();
    bool IsInstance() const { return _instance.Get() == this; }
    static void ResetStatics();

    PlayerPrefsValue<bool> _isNewSession;
    PlayerPrefsValue<float> _sessionLength;

    inline static engine::Ref<AppSessionEvents> _instance;
    static engine::Event<> _onBeginSession;
    static engine::Event<> _onEndSession;
    static engine::Event<> _onResumeSession;
    static const bool _resetRegistered;
};

}  // namespace BraskEngine
