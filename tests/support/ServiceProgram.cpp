/*
 * Launches the service program as a child process and learns its port from the first output line,
 * which it awaits for up to 20 seconds.
 */
#include "tests/support/ServiceProgram.h"

#include <chrono>

namespace testing_support {

ServiceProgram::ServiceProgram(const std::filesystem::path& program, const std::filesystem::path& settings,
                               const std::vector<std::string>& flags) {
    std::vector<std::string> arguments{program.string(), "--settings", settings.string(), "--listen", "127.0.0.1:0"};
    arguments.insert(arguments.end(), flags.begin(), flags.end());
    _process = std::make_unique<ChildProcess>(arguments);
    const std::string prefix = "game_service listening on http://127.0.0.1:";
    const std::optional<std::string> line = _process->ReadLine(std::chrono::seconds(20));
    // stoi stops at the first non-digit after the port; a missing or different line leaves _port
    // at -1.
    if (line && line->starts_with(prefix)) _port = std::stoi(line->substr(prefix.size()));
}

std::string ServiceProgram::SettingsText(const std::string& key, long addend) {
    // The key is inserted unescaped, so it must hold no quote or backslash.
    return R"({"webApi": {"baseUrl": "http://127.0.0.1:0", "scramblerKey": ")" + key + R"(", "scramblerAddend": )" +
           std::to_string(addend) + "}}";
}

}  // namespace testing_support
