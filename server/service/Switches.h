#pragma once

#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <string_view>

namespace gameservice {

// Test switches: make a command (or every command, "*") fail with an error status, or answer only after a
// delay. Safe to change while the service runs.
class Switches {
public:
    static constexpr std::string_view ALL = "*";

    struct Behaviour {
        bool fail = false;
        std::chrono::milliseconds delay{0};
    };

    void SetFail(std::string command, bool fail);
    void SetDelay(std::string command, std::chrono::milliseconds delay);
    void Clear();
    // The command's own switches, with those for every command added.
    Behaviour For(std::string_view command) const;

private:
    mutable std::mutex _mutex;
    std::map<std::string, Behaviour, std::less<>> _behaviours;
};

}  // namespace gameservice
