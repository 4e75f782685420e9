#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace gameservice {

class StoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A statement's parameter: always bound as a value, never written into the statement's text.
using SqlValue = std::variant<int64_t, std::string>;
// A result row, each column as text (none for NULL).
using SqlRow = std::vector<std::optional<std::string>>;

// One connection's work: statements with parameters $1, $2, ... in their text.
class SqlSession {
public:
    virtual ~SqlSession() = default;
    virtual std::vector<SqlRow> Query(std::string_view sql, std::span<const SqlValue> params) = 0;
    void Execute(std::string_view sql, std::span<const SqlValue> params) { (void)Query(sql, params); }
};

// A database the SQL store runs on: work runs on one of its connections, a write inside a transaction.
class SqlDatabase {
public:
    using Work = std::function<void(SqlSession&)>;

    virtual ~SqlDatabase() = default;
    virtual void Read(const Work& work) = 0;
    // Commits when `work` returns, rolls back when it throws.
    virtual void Write(const Work& work) = 0;
    // Statements without parameters, separated by ";" (the schema).
    virtual void ExecuteScript(std::string_view sql) = 0;
};

}  // namespace gameservice
