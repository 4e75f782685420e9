#pragma once

#include "framework/startup/InitialisationProxy.h"
#include "framework/startup/InitialisationState.h"

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "utilities/prefs/PlayerPrefsValue.h"

#include <optional>
#include <string>
#include <string_view>

namespace BraskEngine {

// Whether this is the first launch of the application on this device, worked out once per run and
// recorded at that moment: the device flag "FLC_HDFL" (1 once the game has run), or the presence of an
// alternative device key set on the scene object, means it has run before. So the answer stays true for
// the whole first run and is false in every later one. A component of the main scene that lives for the
// whole run, and a start-up step that finishes in its first step; when it is destroyed it writes the
// device store to disk, so that the recorded flag persists.
//   if (FirstLaunchChecker::_pIsFirstLaunch()) ...
class FirstLaunchChecker final : public engine::Component, public InitialisationProxy::ITarget {
    ENGINE_TYPE(FirstLaunchChecker, engine::Component)
public:
    static constexpr std::string_view LOG_TAG = "[FirstLaunchChecker] ";
    static constexpr const char* HAS_DONE_FIRST_LAUNCH_KEY = "FLC_HDFL";

    FirstLaunchChecker() = default;

    // Logs an error without a component (the answer is then worked out from "FLC_HDFL" alone).
    static bool _pIsFirstLaunch();
    static FirstLaunchChecker* _pInstance() { return _instance.Get(); }

    InitialisationState _pInitialisationState() const override { return _initState; }
    void _pInitialisationState(InitialisationState state) override { _initState = state; }
    void OnStartInitialising() override;
    InitialisationState OnUpdateInitialising() override { return _initState; }

    const std::string& _pAltCheckPlayerPrefsKey() const { return _altCheckPlayerPrefsKey; }
    void _pAltCheckPlayerPrefsKey(std::string key) { _altCheckPlayerPrefsKey = std::move(key); }

    static void Describe(engine::TypeBuilder<FirstLaunchChecker>& type);

protected:
    void OnCreate() override;
    void OnRemove() override;

private:
    static void CheckFirstLaunch();
    static void ResetStatics();

    static inline engine::Ref<FirstLaunchChecker> _instance;
    static inline std::optional<bool> _isFirstLaunch;
    static PlayerPrefsValue<bool>& _hasDoneFirstLaunch();
    static const bool _resetRegistered;

    std::string _altCheckPlayerPrefsKey;
    InitialisationState _initState = InitialisationState::WAITING_TO_START;
};

}  // namespace BraskEngine
