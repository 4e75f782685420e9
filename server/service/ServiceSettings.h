#pragma once

#include "server/service/WebQuery.h"

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace gameservice {

// How the service runs. The address, the scrambler key and the addend are the game's own settings
// ("webApi.baseUrl", "webApi.scramblerKey", "webApi.scramblerAddend" in assets/settings.json, overridden by
// GAME_SETTING_webApi__<name> as for the game), so that both always agree; the rest are flags.
struct ServiceSettings {
    std::string host = "127.0.0.1";
    int port = 8477;
    ScramblerSettings scrambler;
    // SQLite file used when no PostgreSQL connection is given.
    std::filesystem::path database = "build/service/game_service.db";
    // A libpq connection string: the boards live in that PostgreSQL database.
    std::optional<std::string> postgres;
    int postgresConnections = 8;
    std::optional<std::filesystem::path> seed;
    std::optional<std::filesystem::path> queryLog;
    std::set<std::string> fail;
    std::map<std::string, std::chrono::milliseconds> delay;
    int threads = 32;

    // Reads the settings file, then the environment, then the flags; an unknown flag, a bad value or an
    // invalid key or addend gives an error text.
    static std::variant<ServiceSettings, std::string> Load(const std::vector<std::string>& arguments);
    static const char* Usage();
};

}  // namespace gameservice
