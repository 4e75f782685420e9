#pragma once

#include "tests/support/ChildProcess.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace testing_support {

// The game's web service program, started for a test on a free loopback port with a settings file of the
// test's own (the scrambler key and addend) and further flags; its port is read from its first line. It
// is stopped when the object goes.
class ServiceProgram {
public:
    ServiceProgram(const std::filesystem::path& program, const std::filesystem::path& settings,
                   const std::vector<std::string>& flags);

    // -1 when it did not start.
    int Port() const { return _port; }
    std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(_port); }

    // A settings file holding the web API's scrambler key and addend (and a base address on port 0).
    static std::string SettingsText(const std::string& key, long addend);

private:
    std::unique_ptr<ChildProcess> _process;
    int _port = -1;
};

}  // namespace testing_support
