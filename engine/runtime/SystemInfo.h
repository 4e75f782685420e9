#pragma once

#include "engine/core/EnumNames.h"

#include <string>

namespace engine {

// The kinds of device the engine tells apart.
enum class DeviceType { Unknown, Handheld, Console, Desktop };
ENGINE_ENUM_NAMES(DeviceType, Unknown, Handheld, Console, Desktop)

// How far textures whose sides are not powers of two are supported.
enum class NPOTSupport { None, Restricted, Full };
ENGINE_ENUM_NAMES(NPOTSupport, None, Restricted, Full)

// The graphics interfaces a device may draw with.
enum class GraphicsDeviceType { Null, OpenGLES2, OpenGLES3, Vulkan, Metal, OpenGLCore };
ENGINE_ENUM_NAMES(GraphicsDeviceType, Null, OpenGLES2, OpenGLES3, Vulkan, Metal, OpenGLCore)

// Facts about the device the engine runs on. The processor count, the system memory and the operating
// system are the real machine's (the operating system's own answers); the device's other properties
// describe the emulated phone: the settings object "device.systemInfo" of the running engine, member
// names as the getters below in lower camel case ("deviceModel", "graphicsMemorySize",
// "supportsGyroscope", ...), with a phone-like default for each value it leaves out or gives in
// another kind.
//   {"device": {"systemInfo": {"deviceModel": "Pixel 4a", "graphicsMemorySize": 2048}}}
class SystemInfo {
public:
    SystemInfo() = delete;

    // The device's unique identifier: on this platform a random id made for the installation (32
    // lower-case hexadecimal digits), kept in the persistent data folder ("device-id.txt") so that it stays
    // the same across runs and goes with the installation's data. No hardware identifier of the host is
    // ever read. A stored text that is not such an id is replaced by a new one (with a warning). Empty
    // without a running engine.
    static std::string DeviceUniqueIdentifier();

    static std::string DeviceModel();
    static std::string DeviceName();
    static engine::DeviceType DeviceType();
    static int MaxTextureSize();
    static NPOTSupport NpotSupport();
    static std::string OperatingSystem();
    static int ProcessorCount();
    static std::string ProcessorType();
    // In megabytes.
    static int SystemMemorySize();
    static int SupportedRenderTargetCount();
    static bool Supports3DTextures();
    static bool SupportsAccelerometer();
    static bool SupportsComputeShaders();
    static bool SupportsGyroscope();
    static bool SupportsImageEffects();
    static bool SupportsLocationService();
    static bool SupportsRenderTextures();
    static bool SupportsRenderToCubemap();
    static bool SupportsShadows();
    static bool SupportsSparseTextures();
    static bool SupportsVibration();
    static int GraphicsDeviceID();
    static std::string GraphicsDeviceName();
    static engine::GraphicsDeviceType GraphicsDeviceType();
    static std::string GraphicsDeviceVendor();
    static int GraphicsDeviceVendorID();
    static std::string GraphicsDeviceVersion();
    // In megabytes.
    static int GraphicsMemorySize();
    static bool GraphicsMultiThreaded();
    static int GraphicsShaderLevel();
};

}  // namespace engine
