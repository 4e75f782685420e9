/*
 * Answers questions about the device from three sources. Most getters look up one key of the
 * running engine's settings through the typed helpers Text, Number, Flag and Member, which share
 * Setting and fall back to a default. The operating system, processor and memory getters ask the
 * host instead and need no engine. The identifier comes from a small file that is created when
 * first asked for.
 */
#include "engine/runtime/SystemInfo.h"

#include "engine/core/Log.h"
#include "engine/files/FileSystem.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/EngineSettings.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <random>
#include <span>
#include <string_view>

#include <sys/utsname.h>
#include <unistd.h>

namespace engine {

namespace {

constexpr const char* ID_FILE = "device-id.txt";
constexpr size_t ID_LENGTH = 32;

// The match is exact: an upper-case digit, a trailing newline or a 33rd character makes the text
// fail, and DeviceUniqueIdentifier then replaces it.
bool IsInstallationId(const std::string& text) {
    return text.size() == ID_LENGTH && std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

std::string NewInstallationId() {
    // The system's entropy source directly: the id must differ between installations, not be repeatable.
    std::random_device entropy;
    constexpr std::array<char, 16> DIGITS = {'0', '1', '2', '3', '4', '5', '6', '7',
                                             '8', '9', 'a', 'b', 'c', 'd', 'e', 'f'};
    std::string id;
    while (id.size() < ID_LENGTH) {
        // One 32-bit draw gives eight digits, lowest four bits first, so four draws fill the id. A
        // draw of 0x1A adds "a", then "1", then six zeros.
        uint32_t bits = entropy();
        for (int i = 0; i < 8 && id.size() < ID_LENGTH; ++i, bits >>= 4) id += DIGITS[bits & 0xF];
    }
    return id;
}

// The emulated phone's value of that name, or null.
const nlohmann::json* Setting(std::string_view name) {
    // Null stands both for "no engine" and for "not set", so the typed helpers need a single test.
    // They copy the value out at once and don't keep the pointer.
    const Engine* engine = Engine::TryCurrent();
    if (engine == nullptr) return nullptr;
    return engine->Settings().Find("device.systemInfo." + std::string(name));
}

std::string Text(std::string_view name, std::string_view fallback) {
    const nlohmann::json* value = Setting(name);
    return value != nullptr && value->is_string() ? value->get<std::string>() : std::string(fallback);
}

// Only a JSON integer counts: 4096 is taken, while 4096.0 and "4096" give the fallback. Text and
// Flag are as strict about their own kinds.
int Number(std::string_view name, int fallback) {
    const nlohmann::json* value = Setting(name);
    return value != nullptr && value->is_number_integer() ? value->get<int>() : fallback;
}

bool Flag(std::string_view name, bool fallback) {
    const nlohmann::json* value = Setting(name);
    return value != nullptr && value->is_boolean() ? value->get<bool>() : fallback;
}

// The enum type is deduced from the fallback. A string that names no member gives the fallback,
// just as a missing value does.
template <class E>
E Member(std::string_view name, E fallback) {
    const nlohmann::json* value = Setting(name);
    if (value == nullptr || !value->is_string()) return fallback;
    return EnumFromName<E>(value->get<std::string>()).value_or(fallback);
}

}  // namespace

std::string SystemInfo::DeviceUniqueIdentifier() {
    // Tested before the path is asked for, since the persistent data folder is of use only with an
    // engine.
    if (Engine::TryCurrent() == nullptr) return {};
    const std::filesystem::path file = Application::PersistentDataPath() / ID_FILE;
    if (FileSystem::FileExists(file)) {
        const std::optional<std::string> stored = FileSystem::ReadAllText(file);
        // A file that exists but can't be read goes the same way as one with a malformed id:
        // warning, then a new id.
        if (stored && IsInstallationId(*stored)) return *stored;
        Log::Warning("[SystemInfo] The stored device id is not one: a new one is made");
    }
    std::string id = NewInstallationId();
    // The folder may not exist yet on a first run. The id is returned whether or not it could be
    // stored.
    if (FileSystem::CreateDirectories(file.parent_path())) {
        FileSystem::WriteFileAtomically(file, std::span(reinterpret_cast<const uint8_t*>(id.data()), id.size()));
    }
    return id;
}

std::string SystemInfo::DeviceModel() { return Text("deviceModel", "Emulated Phone"); }
std::string SystemInfo::DeviceName() { return Text("deviceName", "Emulated Phone"); }
// The default is written with its namespace because inside the class the plain name DeviceType
// means this method. GraphicsDeviceType below has the same need.
DeviceType SystemInfo::DeviceType() { return Member("deviceType", engine::DeviceType::Handheld); }
int SystemInfo::MaxTextureSize() { return Number("maxTextureSize", 4096); }
NPOTSupport SystemInfo::NpotSupport() { return Member("npotSupport", NPOTSupport::Full); }

std::string SystemInfo::OperatingSystem() {
    // Gives the kernel's name and release, in the form "Linux 6.1.0".
    utsname name{};
    if (::uname(&name) != 0) return "Unknown";
    return std::string(name.sysname) + " " + name.release;
}

int SystemInfo::ProcessorCount() {
    // sysconf answers -1 when it can't tell, so the result is kept at one or more.
    const long count = ::sysconf(_SC_NPROCESSORS_ONLN);
    return count > 0 ? static_cast<int>(count) : 1;
}

std::string SystemInfo::ProcessorType() {
    std::ifstream cpuInfo("/proc/cpuinfo");
    std::string line;
    // The first "model name" line decides: "model name : Some CPU" gives "Some CPU", and nothing
    // after the colon gives an empty text. A file that can't be opened ends the loop at once,
    // which leads to "Unknown".
    while (std::getline(cpuInfo, line)) {
        if (line.rfind("model name", 0) != 0) continue;
        const size_t colon = line.find(':');
        if (colon == std::string::npos) break;
        const size_t start = line.find_first_not_of(' ', colon + 1);
        return start != std::string::npos ? line.substr(start) : std::string();
    }
    return "Unknown";
}

int SystemInfo::SystemMemorySize() {
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGE_SIZE);
    if (pages <= 0 || pageSize <= 0) return 0;
    // Multiplied in 64 bits, because the byte count soon passes the range of int: 2097152 pages of
    // 4096 bytes are 8589934592 bytes, or 8192 megabytes.
    return static_cast<int>(static_cast<int64_t>(pages) * pageSize / (int64_t{1024} * 1024));
}

int SystemInfo::SupportedRenderTargetCount() { return Number("supportedRenderTargetCount", 8); }
bool SystemInfo::Supports3DTextures() { return Flag("supports3DTextures", true); }
bool SystemInfo::SupportsAccelerometer() { return Flag("supportsAccelerometer", true); }
bool SystemInfo::SupportsComputeShaders() { return Flag("supportsComputeShaders", true); }
bool SystemInfo::SupportsGyroscope() { return Flag("supportsGyroscope", true); }
bool SystemInfo::SupportsImageEffects() { return Flag("supportsImageEffects", true); }
bool SystemInfo::SupportsLocationService() { return Flag("supportsLocationService", true); }
bool SystemInfo::SupportsRenderTextures() { return Flag("supportsRenderTextures", true); }
bool SystemInfo::SupportsRenderToCubemap() { return Flag("supportsRenderToCubemap", true); }
bool SystemInfo::SupportsShadows() { return Flag("supportsShadows", true); }
// The one support flag that is off unless the settings turn it on.
bool SystemInfo::SupportsSparseTextures() { return Flag("supportsSparseTextures", false); }
bool SystemInfo::SupportsVibration() { return Flag("supportsVibration", true); }
int SystemInfo::GraphicsDeviceID() { return Number("graphicsDeviceID", 0); }
std::string SystemInfo::GraphicsDeviceName() { return Text("graphicsDeviceName", "Emulated GPU"); }
GraphicsDeviceType SystemInfo::GraphicsDeviceType() {
    return Member("graphicsDeviceType", engine::GraphicsDeviceType::OpenGLES3);
}
std::string SystemInfo::GraphicsDeviceVendor() { return Text("graphicsDeviceVendor", "Emulated"); }
int SystemInfo::GraphicsDeviceVendorID() { return Number("graphicsDeviceVendorID", 0); }
std::string SystemInfo::GraphicsDeviceVersion() { return Text("graphicsDeviceVersion", "OpenGL ES 3.2"); }
int SystemInfo::GraphicsMemorySize() { return Number("graphicsMemorySize", 1024); }
bool SystemInfo::GraphicsMultiThreaded() { return Flag("graphicsMultiThreaded", true); }
int SystemInfo::GraphicsShaderLevel() { return Number("graphicsShaderLevel", 50); }

}  // namespace engine
