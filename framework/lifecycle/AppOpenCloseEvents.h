#pragma once

#include "framework/lifecycle/InstanceSubscription.h"

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/time/DateTime.h"
#include "engine/time/TimeSpan.h"
#include "utilities/prefs/PlayerPrefsValue.h"

namespace BraskEngine {

// The application's open and close events, made from the engine's notifications: the instance's first
// frame, resume and focus gain open the application; pause, focus loss, quit and the instance's
// destruction close it. The two events strictly alternate, so one trip to the background (a focus loss
// and a pause, in either order) closes once. Each close stores the game clock's time under "AOCE_ACT",
// so that the next open, also in a later run, can tell how long the application was closed.
//
// One component does this; the first subscriber creates it (an object "AppOpenCloseEvents" that survives
// scene loads). A second component logs an error and removes itself. All state is static.
//   AppOpenCloseEvents::_pOnAppOpen().Subscribe(onOpen);  // an engine::Delegate<void()>, kept to unsubscribe
class AppOpenCloseEvents final : public engine::Component {
    ENGINE_TYPE(AppOpenCloseEvents, engine::Component)
public:
    static constexpr const char* TYPE_NAME = "AppOpenCloseEvents";
    static constexpr const char* SAVE_DATA_GROUP_ID = "AOCE";
    // No close time is stored.
    static constexpr engine::DateTime INVALID_APP_CLOSED_TIME = engine::DateTime::MinValue();

    using Subscription = InstanceSubscription;

    static Subscription _pOnAppOpen() { return {_onAppOpen, &EnsureInstance}; }
    static Subscription _pOnAppClose() { return {_onAppClose, &EnsureInstance}; }

    // Makes the component when no live one exists.
    static void EnsureInstance();

    static AppOpenCloseEvents* _pInstance() { return _instance.Get(); }
    static bool _pHasHandledAppOpen() { return _hasHandledAppOpen; }
    static bool _pHasHandledAppClose() { return _hasHandledAppClose; }
    static bool _pHasAppClosedTime();
    // The game clock's now minus the stored close time (minus the smallest date-time when none is
    // stored: test _pHasAppClosedTime first). Negative when the clock went backwards.
    static engine::TimeSpan _pAppClosedTimeSpan();
    // The game clock's now minus the time of the latest open.
    static engine::TimeSpan _pAppOpenTimeSpan();
    // Whether the latest close was for a popup of the application's own (a full-screen advert or a
    // purchase dialog). There are none on this platform: every pause counts as a close.
    static bool _pClosedForPopup() { return false; }
    // Whether a full-screen advert shows, and whether a purchase dialog is open: the popups a close may be
    // for. Neither exists on this platform.
    static bool _pIsShowingFullScreenAd() { return false; }
    static bool _pIsMakingPurchase() { return false; }

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnRemove() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationQuit() override;

private:
    static void HandleAppOpen();
    static void HandleAppClose();
    static void HandleOpenOrClose(bool open);
    static void ResetStatics();
    static PlayerPrefsValue<engine::DateTime> MakeAppClosedTime();
    bool IsInstance() const { return _instance.Get() == this; }

    static engine::Ref<AppOpenCloseEvents> _instance;
    static bool _hasHandledAppOpen;
    static bool _hasHandledAppClose;
    static engine::DateTime _appOpenedTime;
    static PlayerPrefsValue<engine::DateTime> _appClosedTime;
    static engine::Event<> _onAppOpen;
    static engine::Event<> _onAppClose;
    static const bool _resetRegistered;
};

}  // namespace BraskEngine
