/*
 * Builds the service's settings in layers, each overriding the one before: defaults, settings
 * file, environment, flags. Load first looks for --settings, since the file must be known before
 * it can be read, and then goes through the other flags in a second pass. The base address, key
 * and addend are gathered as text, so the file and the environment share one set of checks. The
 * first fault ends loading with an error text in place of the settings.
 */
#include "server/service/ServiceSettings.h"

#include "utilities/web/QueryScrambling.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cstdlib>
#include <fstream>

namespace gameservice {
namespace {

using Json = nlohmann::json;

// Accepts a number only if it is the whole text: "80" gives 80, while "80x", "+80", an empty text
// or a value too large for 64 bits gives none.
std::optional<int64_t> Integer(std::string_view text) {
    int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// "http://host:port" (a path after it is ignored).
bool ApplyBaseUrl(std::string_view url, ServiceSettings& settings) {
    const size_t scheme = url.find("://");
    // The scheme must match exactly, so "https" is refused.
    if (scheme == std::string_view::npos || url.substr(0, scheme) != "http") return false;
    std::string_view authority = url.substr(scheme + 3);
    // Without a slash find gives npos, and substr then keeps the whole text.
    authority = authority.substr(0, authority.find('/'));
    const size_t colon = authority.rfind(':');
    if (colon == std::string_view::npos) {
        settings.host = std::string(authority);
        // An address without a port gets HTTP's default.
        settings.port = 80;
        return !settings.host.empty();
    }
    const std::optional<int64_t> port = Integer(authority.substr(colon + 1));
    if (!port || *port < 0 || *port > 65535) return false;
    settings.host = std::string(authority.substr(0, colon));
    settings.port = static_cast<int>(*port);
    return !settings.host.empty();
}

// The fallback serves only when the variable is unset; one set to an empty text still replaces it.
std::string EnvironmentOr(const char* name, std::string fallback) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::string(value) : std::move(fallback);
}

}  // namespace

const char* ServiceSettings::Usage() {
    return "game_service [--settings assets/settings.json] [--listen HOST:PORT] [--database FILE]\n"
           "             [--postgres CONNECTION] [--postgres-connections N] [--seed FILE] [--query-log FILE]\n"
           "             [--fail COMMAND|*] [--delay COMMAND|*=MILLISECONDS] [--threads N]\n"
           "Serves the game's web API on the address of \"webApi.baseUrl\" (127.0.0.1 by default), with the\n"
           "scrambler key and addend of the same settings file. The boards are kept in an SQLite file unless a\n"
           "PostgreSQL connection is given. Port 0 picks a free port; the chosen address is printed.\n";
}

std::variant<ServiceSettings, std::string> ServiceSettings::Load(const std::vector<std::string>& arguments) {
    ServiceSettings settings;
    std::filesystem::path file = "assets/settings.json";
    // The bound guarantees that a value follows the flag. When the flag is repeated, the last one
    // wins.
    for (size_t i = 0; i + 1 < arguments.size(); ++i)
        if (arguments[i] == "--settings") file = arguments[i + 1];

    std::string baseUrl = "http://127.0.0.1:8477";
    std::string key;
    std::string addend;
    std::ifstream in(file);
    if (!in) return "the settings file " + file.string() + " cannot be read";
    const Json json = Json::parse(in, nullptr, false);
    if (json.is_discarded()) return "the settings file " + file.string() + " is no JSON";
    // A file without a webApi object is accepted and leaves the values above as they are.
    if (const auto web = json.find("webApi"); web != json.end() && web->is_object()) {
        baseUrl = web->value("baseUrl", baseUrl);
        key = web->value("scramblerKey", key);
        // Turned back into text so that it passes the same Integer check as a value from the
        // environment.
        if (const auto a = web->find("scramblerAddend"); a != web->end() && a->is_number_integer())
            addend = std::to_string(a->get<int64_t>());
    }
    baseUrl = EnvironmentOr("GAME_SETTING_webApi__baseUrl", baseUrl);
    key = EnvironmentOr("GAME_SETTING_webApi__scramblerKey", key);
    addend = EnvironmentOr("GAME_SETTING_webApi__scramblerAddend", addend);
    // Applied before the flags, so that --listen can replace both host and port.
    if (!ApplyBaseUrl(baseUrl, settings)) return "webApi.baseUrl is not an http://host:port address";

    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& flag = arguments[i];
        // Every flag takes a value, and the increment below steps over it, so i is on a flag at
        // the start of each round.
        if (i + 1 >= arguments.size()) return "the flag " + flag + " needs a value";
        const std::string& value = arguments[++i];
        // Already used in the first pass, but it must be recognised here or it would count as
        // unknown.
        if (flag == "--settings") continue;
        if (flag == "--listen") {
            // The added scheme lets one parser serve both forms: "localhost:9000" sets both parts,
            // and "localhost" alone means port 80.
            if (!ApplyBaseUrl("http://" + value, settings)) return "--listen takes HOST:PORT";
        } else if (flag == "--database") {
            settings.database = value;
        } else if (flag == "--postgres") {
            settings.postgres = value;
        } else if (flag == "--postgres-connections" || flag == "--threads") {
            const std::optional<int64_t> count = Integer(value);
            if (!count || *count < 1 || *count > 256) return flag + " takes a number from 1 to 256";
            (flag == "--threads" ? settings.threads : settings.postgresConnections) = static_cast<int>(*count);
        } else if (flag == "--seed") {
            settings.seed = value;
        } else if (flag == "--query-log") {
            settings.queryLog = value;
        } else if (flag == "--fail") {
            // A set, so the flag can be repeated for several commands.
            settings.fail.insert(value);
        } else if (flag == "--delay") {
            const size_t equals = value.find('=');
            // "*=250" is stored as 250 ms under "*". Without an equals sign there is no number,
            // and the flag is refused.
            const std::optional<int64_t> ms =
                equals == std::string::npos ? std::nullopt : Integer(std::string_view(value).substr(equals + 1));
            if (!ms || *ms < 0) return "--delay takes COMMAND=MILLISECONDS";
            settings.delay[value.substr(0, equals)] = std::chrono::milliseconds(*ms);
        } else {
            return "unknown flag " + flag;
        }
    }
    const std::optional<int64_t> addendValue = Integer(addend);
    // Checked only now, when file and environment have both been heard. The test for a missing
    // addend must precede those that read its value.
    if (!BraskEngine::QueryScrambling::IsKeyValid(key) || !addendValue || *addendValue <= 0 ||
        *addendValue > BraskEngine::QueryScrambling::GROUP_LIMIT)
        return "webApi.scramblerKey must be 16 distinct lower-case letters and webApi.scramblerAddend a positive "
               "number below 65536";
    settings.scrambler = {key, *addendValue};
    return settings;
}

}  // namespace gameservice
