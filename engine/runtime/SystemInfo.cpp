#include "engine/runtime/SystemInfo.h"

#include "engine/core/Log.h"
#include "engine/files/FileSystem.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Engine.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <random>
#include <span>

namespace engine {

namespace {

constexpr const char* ID_FILE = "device-id.txt";
constexpr size_t ID_LENGTH = 32;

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
        uint32_t bits = entropy();
        for (int i = 0; i < 8 && id.size() < ID_LENGTH; ++i, bits >>= 4) id += DIGITS[bits & 0xF];
    }
    return id;
}

}  // namespace

std::string SystemInfo::DeviceUniqueIdentifier() {
    if (Engine::TryCurrent() == nullptr) return {};
    const std::filesystem::path file = Application::PersistentDataPath() / ID_FILE;
    if (FileSystem::FileExists(file)) {
        const std::optional<std::string> stored = FileSystem::ReadAllText(file);
        if (stored && IsInstallationId(*stored)) return *stored;
        Log::Warning("[SystemInfo] The stored device id is not one: a new one is made");
    }
    std::string id = NewInstallationId();
    if (FileSystem::CreateDirectories(file.parent_path())) {
        FileSystem::WriteFileAtomically(file, std::span(reinterpret_cast<const uint8_t*>(id.data()), id.size()));
    }
    return id;
}

}  // namespace engine
