/*
 * Runs units of work on a fixed set of libpq connections shared between threads. Read, Write and
 * ExecuteScript each take a Lease, which waits until a connection is idle and puts it back when it
 * goes out of scope, also when the work throws. Failed statements surface as StoreError through
 * Check. Work must not start another unit on the same database: it would hold one connection while
 * waiting for a second, and could wait forever.
 */
#include "server/store/PostgresDatabase.h"

#include <libpq-fe.h>

#include <utility>

namespace gameservice {
namespace {

constexpr Oid INT8_TYPE = 20;
constexpr Oid TEXT_TYPE = 25;
// The advisory lock that orders schema creation between processes.
constexpr const char* SCHEMA_LOCK = "SELECT pg_advisory_xact_lock(7241031)";

std::string ErrorOf(pg_conn* connection) {
    std::string message = PQerrorMessage(connection);
    while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) message.pop_back();
    return "PostgreSQL: " + message;
}

struct ResultClearer {
    void operator()(PGresult* result) const { PQclear(result); }
};
using Result = std::unique_ptr<PGresult, ResultClearer>;

void Check(pg_conn* connection, const Result& result) {
    // libpq reports a null result as a fatal error, so running out of memory throws here too.
    const ExecStatusType status = PQresultStatus(result.get());
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) throw StoreError(ErrorOf(connection));
}

void Plain(pg_conn* connection, const char* sql) {
    // PQexec accepts several statements separated by ";", which ExecuteScript needs; PQexecParams
    // takes only one.
    const Result result(PQexec(connection, sql));
    Check(connection, result);
}

}  // namespace

class PostgresDatabase::Session final : public SqlSession {
public:
    // The session borrows the connection from the lease and must not outlive it.
    explicit Session(pg_conn* connection) : _connection(connection) {}

    std::vector<SqlRow> Query(std::string_view sql, std::span<const SqlValue> params) override {
        std::vector<std::string> texts;
        std::vector<Oid> types;
        texts.reserve(params.size());
        for (const SqlValue& param : params) {
            if (std::holds_alternative<int64_t>(param)) {
                texts.push_back(std::to_string(std::get<int64_t>(param)));
                // Values travel as text, so the type is stated for the server not to have to infer
                // it.
                types.push_back(INT8_TYPE);
            } else {
                texts.push_back(std::get<std::string>(param));
                types.push_back(TEXT_TYPE);
            }
        }
        // The pointers are taken once texts is complete, and texts has to stay unchanged until the
        // call returns.
        std::vector<const char*> values;
        values.reserve(texts.size());
        for (const std::string& text : texts) values.push_back(text.c_str());
        const Result result(PQexecParams(_connection, std::string(sql).c_str(), static_cast<int>(params.size()),
                                         types.data(), values.data(), nullptr, nullptr, 0));
        Check(_connection, result);
        std::vector<SqlRow> rows;
        const int count = PQntuples(result.get());
        const int columns = PQnfields(result.get());
        rows.reserve(static_cast<size_t>(count));
        for (int r = 0; r < count; ++r) {
            SqlRow row;
            for (int c = 0; c < columns; ++c) {
                // PQgetvalue gives an empty string for NULL, so only this test tells NULL from
                // empty text.
                if (PQgetisnull(result.get(), r, c)) {
                    row.emplace_back(std::nullopt);
                } else {
                    row.emplace_back(std::string(PQgetvalue(result.get(), r, c),
                                                 static_cast<size_t>(PQgetlength(result.get(), r, c))));
                }
            }
            rows.push_back(std::move(row));
        }
        return rows;
    }

private:
    pg_conn* _connection;
};

void PostgresDatabase::Closer::operator()(pg_conn* connection) const { PQfinish(connection); }

PostgresDatabase::PostgresDatabase(std::string connection, int connections) : _connectionString(std::move(connection)) {
    // All connections are opened up front, so an unreachable server makes the constructor throw.
    for (int i = 0; i < connections; ++i) _idle.push_back(Open());
}

PostgresDatabase::~PostgresDatabase() = default;

PostgresDatabase::Connection PostgresDatabase::Open() const {
    Connection connection(PQconnectdb(_connectionString.c_str()));
    // A failed attempt still returns an object holding the error text; it is null only when memory
    // runs out. The Connection closes it when the throw leaves this function.
    if (!connection || PQstatus(connection.get()) != CONNECTION_OK)
        throw StoreError(connection ? ErrorOf(connection.get()) : "PostgreSQL: no memory");
    return connection;
}

PostgresDatabase::Lease::Lease(PostgresDatabase& pool) : _pool(pool) {
    std::unique_lock lock(pool._mutex);
    pool._released.wait(lock, [&] { return !pool._idle.empty(); });
    _connection = std::move(pool._idle.back());
    pool._idle.pop_back();
    // PQreset can block on the network, so other threads get the pool back first. If the reset
    // fails, the next statement on the connection throws.
    lock.unlock();
    if (PQstatus(_connection.get()) != CONNECTION_OK) PQreset(_connection.get());
}

PostgresDatabase::Lease::~Lease() {
    {
        const std::lock_guard lock(_pool._mutex);
        // The vector once held all connections and keeps that capacity, so returning one allocates
        // nothing in this destructor.
        _pool._idle.push_back(std::move(_connection));
    }
    _pool._released.notify_one();
}

void PostgresDatabase::Read(const Work& work) {
    const Lease lease(*this);
    Session session(lease.Get());
    work(session);
}

void PostgresDatabase::Write(const Work& work) {
    const Lease lease(*this);
    Plain(lease.Get(), "BEGIN");
    try {
        Session session(lease.Get());
        work(session);
    } catch (...) {
        // The rollback's status is not checked, so that the caller sees the original exception.
        const Result rollback(PQexec(lease.Get(), "ROLLBACK"));
        throw;
    }
    Plain(lease.Get(), "COMMIT");
}

void PostgresDatabase::ExecuteScript(std::string_view sql) {
    const Lease lease(*this);
    Plain(lease.Get(), "BEGIN");
    try {
        // Taken before the script because simultaneous CREATE TABLE IF NOT EXISTS statements can
        // collide in PostgreSQL. The lock belongs to the transaction and ends with its COMMIT or
        // ROLLBACK.
        Plain(lease.Get(), SCHEMA_LOCK);
        Plain(lease.Get(), std::string(sql).c_str());
    } catch (...) {
        const Result rollback(PQexec(lease.Get(), "ROLLBACK"));
        throw;
    }
    Plain(lease.Get(), "COMMIT");
}

}  // namespace gameservice
