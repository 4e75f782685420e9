/*
 * Keeps recent queries in memory and optionally in a file, one mutex guarding both so that lines
 * from concurrent requests stay whole and in the same order.
 */
#include "server/service/QueryLog.h"

namespace gameservice {

QueryLog::QueryLog(const std::filesystem::path& file) : _file(file, std::ios::app) {}

void QueryLog::Add(std::string_view plainQuery) {
    const std::lock_guard lock(_mutex);
    // Dropping the oldest entry first keeps the size within the limit.
    if (_entries.size() == MAX_KEPT) _entries.pop_front();
    _entries.emplace_back(plainQuery);
    if (_file.is_open()) _file << plainQuery << '\n' << std::flush;
}

std::vector<std::string> QueryLog::Entries() const {
    const std::lock_guard lock(_mutex);
    return {_entries.begin(), _entries.end()};
}

void QueryLog::Clear() {
    const std::lock_guard lock(_mutex);
    _entries.clear();
}

}  // namespace gameservice
