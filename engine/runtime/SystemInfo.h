#pragma once

#include <string>

namespace engine {

// Facts about the device the engine runs on.
class SystemInfo {
public:
    SystemInfo() = delete;

    // The device's unique identifier: on this platform a random id made for the installation (32
    // lower-case hexadecimal digits), kept in the persistent data folder ("device-id.txt") so that it stays
    // the same across runs and goes with the installation's data. No hardware identifier of the host is
    // ever read. A stored text that is not such an id is replaced by a new one (with a warning). Empty
    // without a running engine.
    static std::string DeviceUniqueIdentifier();
};

}  // namespace engine
