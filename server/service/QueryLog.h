#pragma once

#include <deque>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace gameservice {

// The plain queries the service received, in order: the latest MAX_KEPT kept in memory for tests and,
// when a file is given, every one appended to it one a line. For local play and tests only: the lines hold player names.
class QueryLog {
public:
    static constexpr size_t MAX_KEPT = 100000;

    QueryLog() = default;
    explicit QueryLog(const std::filesystem::path& file);

    void Add(std::string_view plainQuery);
    std::vector<std::string> Entries() const;
    void Clear();

private:
    mutable std::mutex _mutex;
    std::deque<std::string> _entries;
    std::ofstream _file;
};

}  // namespace gameservice
