#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace server_testing {

// A throw-away PostgreSQL cluster in a temporary folder, listening on a free loopback port, run by an
// unprivileged user (the "postgres" system user when the tests run as root). It is stopped and its folder
// removed when the object goes. Where the server programs or such a user are missing, Start fails with a
// line that says why, for the test to skip with.
class PostgresCluster {
public:
    static constexpr const char* BIN_FOLDER = "/usr/lib/postgresql/15/bin";

    PostgresCluster() = default;
    ~PostgresCluster();
    PostgresCluster(const PostgresCluster&) = delete;
    PostgresCluster& operator=(const PostgresCluster&) = delete;

    // Empty when the cluster runs; otherwise the reason it does not.
    std::string Start();
    bool Running() const { return _running; }
    // A new, empty database; its libpq connection string.
    std::string CreateDatabase(const std::string& name);
    std::string ConnectionString(const std::string& database) const;

private:
    std::vector<std::string> AsOwner(std::vector<std::string> command) const;

    std::filesystem::path _folder;
    std::string _owner;
    int _port = 0;
    bool _running = false;
};

}  // namespace server_testing
