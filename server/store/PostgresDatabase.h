#pragma once

#include "server/store/SqlDatabase.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

struct pg_conn;

namespace gameservice {

// The shared store: a PostgreSQL database reached through a pool of connections, so that several service
// processes on several machines can serve one set of boards. The connection setting is a libpq connection
// string ("host=127.0.0.1 port=5432 dbname=game user=game"); it is never logged.
class PostgresDatabase final : public SqlDatabase {
public:
    PostgresDatabase(std::string connection, int connections);
    ~PostgresDatabase() override;
    PostgresDatabase(const PostgresDatabase&) = delete;
    PostgresDatabase& operator=(const PostgresDatabase&) = delete;

    void Read(const Work& work) override;
    void Write(const Work& work) override;
    // Runs the script in one transaction under a lock that processes starting together share.
    void ExecuteScript(std::string_view sql) override;

private:
    class Session;
    struct Closer {
        void operator()(pg_conn* connection) const;
    };
    using Connection = std::unique_ptr<pg_conn, Closer>;

    // A connection of the pool, held for one unit of work.
    class Lease {
    public:
        explicit Lease(PostgresDatabase& pool);
        ~Lease();
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        pg_conn* Get() const { return _connection.get(); }

    private:
        PostgresDatabase& _pool;
        Connection _connection;
    };

    Connection Open() const;

    std::string _connectionString;
    std::mutex _mutex;
    std::condition_variable _released;
    std::vector<Connection> _idle;
};

}  // namespace gameservice
