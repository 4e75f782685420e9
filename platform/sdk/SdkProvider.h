#pragma once

#include "platform/sdk/SdkApi.h"

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

#include <memory>
#include <string_view>
#include <thread>

namespace Kavenor {

// Makes the SDK's one implementation when it is created: on the device (here: while the settings value
// "platform.emulateDevice" is true, the emulated phone) the Java-backed KavenorSdkAndroidImpl, with its
// crash reporter set up, otherwise the stand-alone KavenorSdkImpl. Each frame it runs the SDK's
// main-thread hand-overs: first the response list, then the platform's events.
//   SdkApi* sdk = SdkProvider::GetSdk();   // made on the calling thread when no provider made it yet
class SdkProvider final : public engine::Component {
    ENGINE_TYPE(SdkProvider, engine::Component)
public:
    static constexpr std::string_view EMULATE_DEVICE_SETTING = "platform.emulateDevice";

    static SdkApi* GetSdk();
    static bool IsInitialized();
    static std::thread::id GetMainThread();
    // Whether this run is the device: the setting above of the running engine.
    static bool IsAndroid();

    // An event text delivered from outside the managed code.
    void OnKvEvent(std::string_view eventMessage);

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    static void InitializeSdkImpl();
};

// The static facades' way to the implementation.
namespace SdkHolder {

SdkApi& kvsdk();
inline void AssertMainThread() {}

}  // namespace SdkHolder

}  // namespace Kavenor
