/*
 * Sets up a PostgreSQL server for tests and takes it down again. Start looks for the programs,
 * makes a folder, runs initdb in it, picks a port and starts the server with pg_ctl; each step
 * needs the one before, and the first failure ends it with a reason. After that CreateDatabase can
 * hand out databases. The server commands pass through AsOwner, which switches user when the tests
 * run as root.
 */
#include "tests/server/PostgresCluster.h"

#include "tests/support/ChildProcess.h"

#include <libpq-fe.h>

#include <cstdlib>
#include <random>
#include <system_error>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <pwd.h>
#include <unistd.h>

namespace server_testing {
namespace {

// initdb creates this role and ConnectionString logs in with it, so both must use the same name.
constexpr const char* SUPERUSER = "gametest";

// Binds to port 0, which makes the system choose a free port, and reads the choice back with
// getsockname. Gives 0 when either call fails.
int FreeLoopbackPort() {
    const int probe = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    int port = 0;
    if (bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
        getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    // Must be closed before the server starts, as the server binds the same port.
    close(probe);
    return port;
}

}  // namespace

// A cluster that never started has nothing to stop, but a failed Start may still have left a
// folder. "-w" waits for the server to end before its files are removed, and the error code keeps
// remove_all from throwing out of the destructor.
PostgresCluster::~PostgresCluster() {
    if (_running)
        testing_support::ChildProcess::Run(AsOwner(
            {std::string(BIN_FOLDER) + "/pg_ctl", "-D", (_folder / "data").string(), "-m", "immediate", "-w", "stop"}));
    std::error_code ignored;
    if (!_folder.empty()) std::filesystem::remove_all(_folder, ignored);
}

std::vector<std::string> PostgresCluster::AsOwner(std::vector<std::string> command) const {
    if (_owner.empty()) return command;
    // "--" ends runuser's own options, so flags such as -D go to the command.
    command.insert(command.begin(), {"runuser", "-u", _owner, "--"});
    return command;
}

std::string PostgresCluster::Start() {
    const std::string initdb = std::string(BIN_FOLDER) + "/initdb";
    if (access(initdb.c_str(), X_OK) != 0)
        return std::string("PostgreSQL server programs not found in ") + BIN_FOLDER +
               "; the PostgreSQL store is not tested";
    // PostgreSQL refuses to run as root, so the "postgres" user takes over and must own the folder
    // in order to create the data in it.
    if (geteuid() == 0) {
        const passwd* user = getpwnam("postgres");
        if (user == nullptr) return "running as root without a \"postgres\" user to run the cluster; skipped";
        _owner = "postgres";
        _folder = std::filesystem::temp_directory_path() /
                  ("pgcluster-" + std::to_string(getpid()) + "-" + std::to_string(std::random_device()()));
        std::filesystem::create_directories(_folder);
        if (chown(_folder.c_str(), user->pw_uid, user->pw_gid) != 0) return "cannot hand the cluster folder over";
    } else {
        _folder = std::filesystem::temp_directory_path() /
                  ("pgcluster-" + std::to_string(getpid()) + "-" + std::to_string(std::random_device()()));
        std::filesystem::create_directories(_folder);
    }
    const std::string data = (_folder / "data").string();
    // "-A trust" lets clients in without a password, which is why ConnectionString has none.
    if (testing_support::ChildProcess::Run(
            AsOwner({initdb, "-D", data, "-A", "trust", "-U", SUPERUSER, "-E", "UTF8", "--no-sync"})) != 0)
        return "initdb failed";
    _port = FreeLoopbackPort();
    // The socket goes into the cluster's folder because the default directory may not be writable
    // for this user.
    const std::string options = "-c listen_addresses=127.0.0.1 -c port=" + std::to_string(_port) +
                                " -c unix_socket_directories=" + _folder.string() +
                                " -c fsync=off -c max_connections=100";
    if (testing_support::ChildProcess::Run(AsOwner({std::string(BIN_FOLDER) + "/pg_ctl", "-D", data, "-o", options,
                                                    "-l", (_folder / "server.log").string(), "-w", "start"})) != 0)
        return "pg_ctl could not start the cluster (see its server.log)";
    _running = true;
    return {};
}

std::string PostgresCluster::ConnectionString(const std::string& database) const {
    return "host=127.0.0.1 port=" + std::to_string(_port) + " user=" + SUPERUSER + " dbname=" + database;
}

// CREATE DATABASE needs an open connection, here to the "postgres" database that initdb makes. The
// name goes into the statement unquoted, so it must be a plain lower-case identifier. If
// connecting fails, the status is not PGRES_COMMAND_OK and the result is an empty string.
std::string PostgresCluster::CreateDatabase(const std::string& name) {
    PGconn* admin = PQconnectdb(ConnectionString("postgres").c_str());
    PGresult* result = PQexec(admin, ("CREATE DATABASE " + name).c_str());
    const bool created = PQresultStatus(result) == PGRES_COMMAND_OK;
    PQclear(result);
    PQfinish(admin);
    return created ? ConnectionString(name) : std::string();
}

}  // namespace server_testing
