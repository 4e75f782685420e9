/*
 * Checks an address, records it in a process-wide list and, if the settings ask for it, starts the
 * desktop's opener. The list stays until ClearOpened is called.
 */
#include "engine/runtime/UrlOpener.h"

#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/text/TextCase.h"

#include <sys/wait.h>
#include <spawn.h>

#include <array>

extern char** environ;  // NOLINT(readability-redundant-declaration): POSIX declares it nowhere in a header

namespace engine {

namespace {

std::vector<std::string>& Opened() {
    static std::vector<std::string> opened;
    return opened;
}

bool OpensInBrowser() {
    const Engine* running = Engine::TryCurrent();
    const nlohmann::json* value = running ? running->Settings().Find("device.openUrlsInBrowser") : nullptr;
    return value != nullptr && value->is_boolean() && value->get<bool>();
}

}  // namespace

bool UrlOpener::IsWebAddress(std::string_view url) {
    const std::string lower = text::ToLowerInvariant(url.substr(0, 8));
    const bool web = lower.starts_with("http://") || lower.starts_with("https://");
    // No control characters or blanks: an address is one token.
    for (const char c : url) {
        // Compared as unsigned, so bytes above 0x7f, as in UTF-8 text, don't count as negative and
        // get refused.
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f) return false;
    }
    return web && url.size() > (lower.starts_with("https://") ? 8u : 7u);
}

bool UrlOpener::Open(std::string_view url) {
    if (!IsWebAddress(url)) {
        // Logs the length only, which keeps the refused text out of the log.
        Log::Warning("[UrlOpener] Only http and https addresses are opened; refused an address of " +
                     std::to_string(url.size()) + " characters");
        return false;
    }
    Opened().emplace_back(url);
    if (!OpensInBrowser()) return true;
    // posix_spawnp wants writable, null-terminated strings and a null at the end of the list,
    // hence the local copies.
    std::string program = "xdg-open";
    std::string argument(url);
    std::array<char*, 3> arguments = {program.data(), argument.data(), nullptr};
    pid_t child = 0;
    if (posix_spawnp(&child, program.c_str(), nullptr, nullptr, arguments.data(), environ) != 0) {
        Log::Warning("[UrlOpener] The desktop's opener could not be started");
    }
    return true;
}

const std::vector<std::string>& UrlOpener::OpenedUrls() { return Opened(); }

void UrlOpener::ClearOpened() { Opened().clear(); }

}  // namespace engine
