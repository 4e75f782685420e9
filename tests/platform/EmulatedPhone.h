#pragma once

#include "platform/emulation/EmulatedJavaVm.h"
#include "platform/emulation/KvHalvoSdkStandIn.h"
#include "platform/facades/KavenorFacade.h"

#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform_testing {

// The profiles of the emulated phone's platform in the tests: A and B in English, C in French.
std::vector<Kavenor::Emulation::KvHalvoSdkStandIn::Profile> TestProfiles();

// A run of the game's platform layer on the emulated phone: an engine over `folder` (its persistent data,
// kept across runs) with the save data's start-up hooks, a start-up graph holding the platform facade and
// its SDK object, and the emulated Java side installed as the bridge's host. The platform logs `loggedIn`
// in at start (none: nobody).
class EmulatedPhone {
public:
    struct Options {
        std::optional<std::string> loggedIn = "A";
        std::vector<Kavenor::Emulation::KvHalvoSdkStandIn::Profile> profiles = TestProfiles();
        double cloudSaveTimeoutSeconds = 30;
        bool removeSdkClass = false;
    };

    EmulatedPhone(const std::filesystem::path& folder, Options options);
    explicit EmulatedPhone(const std::filesystem::path& folder) : EmulatedPhone(folder, Options{}) {}
    ~EmulatedPhone();
    EmulatedPhone(const EmulatedPhone&) = delete;
    EmulatedPhone& operator=(const EmulatedPhone&) = delete;

    engine::Engine& Engine() { return *_engine; }
    Kavenor::Emulation::EmulatedJavaVm& Vm() { return *_vm; }
    // The platform's SDK object, once the facade has made it.
    Kavenor::Emulation::KvHalvoSdkStandIn* Sdk();
    BraskEngine::Kavenor::KavenorFacade* Facade();
    bool StartUpFinished() const;

    // Steps frames (letting the Java thread and the task pool run) until `condition` holds; false after
    // the limit.
    bool StepUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit = std::chrono::seconds(30));
    // Steps until the Java thread, the task pool's answers and the main-thread queue have nothing left.
    void Settle();
    // Writes an int into the current slot and saves it; true once the save answered success.
    bool SaveInt(const std::string& key, int32_t value);
    // The text of a profile's cloud slot "MAIN"; empty when nothing.
    std::string CloudText(const std::string& profileId);
    void Quit();

private:
    std::shared_ptr<Kavenor::Emulation::EmulatedJavaVm> _vm;
    std::unique_ptr<engine::Engine> _engine;
    bool _quit = false;
};

// The value of an int key in a save buffer's text; none when it is not there.
std::optional<int32_t> IntInSaveText(const std::string& text, const std::string& key);

}  // namespace platform_testing
