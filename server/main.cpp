// The game's web service: events, prizes and leaderboards behind the scrambled query of the game's web
// API. Run it alone with `build/dev/server/game_service` from the repository's folder (see --help).
#include "server/service/GameService.h"
#include "server/service/QueryLog.h"
#include "server/service/Seeding.h"
#include "server/service/ServiceHost.h"
#include "server/service/ServiceSettings.h"
#include "server/service/Switches.h"
#include "server/store/PostgresDatabase.h"
#include "server/store/SqlStore.h"
#include "server/store/SqliteDatabase.h"

#include <chrono>
#include <csignal>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

// The signal handler does nothing but set this flag, since little else is allowed inside a
// handler. The waiting loop in Run polls it every 50 ms, and volatile makes it read the value
// afresh each time.
volatile std::sig_atomic_t stopRequested = 0;

void StopOnSignal(int) { stopRequested = 1; }

std::unique_ptr<gameservice::SqlDatabase> OpenDatabase(const gameservice::ServiceSettings& settings) {
    // A PostgreSQL connection wins over the database file, which is then not used at all.
    if (settings.postgres)
        return std::make_unique<gameservice::PostgresDatabase>(*settings.postgres, settings.postgresConnections);
    // SQLite creates a missing file but not its folders. A bare file name has no parent path, so
    // there is nothing to create.
    if (settings.database.has_parent_path()) std::filesystem::create_directories(settings.database.parent_path());
    return std::make_unique<gameservice::SqliteDatabase>(settings.database);
}

// Returns the exit code: 0 after the help text or a signalled stop, 2 for bad settings or a bad
// seed, 1 when the port cannot be bound or an exception is caught.
int Run(const std::vector<std::string>& arguments) {
    // Help is looked for first because Load takes arguments in pairs and would refuse a lone
    // --help for having no value.
    for (const std::string& argument : arguments) {
        if (argument == "--help" || argument == "-h") {
            std::cout << gameservice::ServiceSettings::Usage();
            return 0;
        }
    }
    auto loaded = gameservice::ServiceSettings::Load(arguments);
    if (const auto* error = std::get_if<std::string>(&loaded)) {
        std::cerr << "game_service: " << *error << "\n" << gameservice::ServiceSettings::Usage();
        return 2;
    }
    const auto& settings = std::get<gameservice::ServiceSettings>(loaded);
    try {
        gameservice::SqlStore store(OpenDatabase(settings));
        // Seeding comes before the host starts, so this process answers no query from a
        // half-filled store.
        if (settings.seed) {
            if (const auto error = gameservice::Seeding::Apply(store, *settings.seed,
                                                               gameservice::GameService::SystemMicroseconds())) {
                std::cerr << "game_service: " << *error << '\n';
                return 2;
            }
        }
        gameservice::Switches switches;
        for (const std::string& command : settings.fail) switches.SetFail(command, true);
        for (const auto& [command, delay] : settings.delay) switches.SetDelay(command, delay);
        auto log = settings.queryLog ? std::make_unique<gameservice::QueryLog>(*settings.queryLog)
                                     : std::make_unique<gameservice::QueryLog>();
        gameservice::GameService service(store, settings.scrambler, switches, *log);
        // Declared last, so destroyed first: its destructor joins the listening thread while the
        // service, log, switches and store that requests use still exist.
        gameservice::ServiceHost host(service, settings.threads);
        // Installed before Start, so a signal during startup is remembered and ends the waiting
        // loop at once.
        std::signal(SIGINT, StopOnSignal);
        std::signal(SIGTERM, StopOnSignal);
        const int port = host.Start(settings.host, settings.port);
        if (port < 0) {
            std::cerr << "game_service: cannot listen on " << settings.host << ':' << settings.port << '\n';
            return 1;
        }
        // Prints the bound port, which differs from the setting when that is 0; endl flushes it
        // for a program waiting on this line.
        std::cout << "game_service listening on http://" << settings.host << ':' << port << std::endl;
        while (stopRequested == 0) std::this_thread::sleep_for(std::chrono::milliseconds(50));
        host.Stop();
    } catch (const std::exception& error) {
        std::cerr << "game_service: " << error.what() << '\n';
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return Run(std::vector<std::string>(argv + 1, argv + argc));
    } catch (...) {
        return 1;
    }
}
