/*
 * Holds the analytics key-value list and its rule for when two values are equal. Lookups and
 * updates scan the entries from the front, and whole dictionaries compare entry by entry in stored
 * order. The value comparison is shared with the facade, which uses it to tell a real change from
 * a repeated value.
 */
#include "online/analytics/AnalyticsDictionary.h"

#include <algorithm>
#include <cmath>

namespace BraskEngine::Analytics {

namespace {

// Plain equality makes a NaN differ from itself, so storing the same NaN again would otherwise
// count as a change.
template <class T>
bool SameNumber(T a, T b) {
    return a == b || (std::isnan(a) && std::isnan(b));
}

}  // namespace

bool ValueEquals(const AnalyticsValue& a, const AnalyticsValue& b) {
    if (a.index() != b.index()) return false;
    if (const float* x = std::get_if<float>(&a)) return SameNumber(*x, std::get<float>(b));
    if (const double* x = std::get_if<double>(&a)) return SameNumber(*x, std::get<double>(b));
    return a == b;
}

std::string_view ValueKindName(const AnalyticsValue& value) {
    static constexpr std::string_view NAMES[] = {"null", "int", "bool", "float", "double", "text"};
    // The names follow the order of the variant's alternatives, so a change to one must be made in
    // the other.
    return NAMES[value.index()];
}

AnalyticsDictionary::AnalyticsDictionary(std::initializer_list<Entry> entries) {
    _entries.reserve(entries.size());
    // Going through Set keeps keys unique: a repeated key keeps its first place and takes the last
    // value.
    for (const Entry& entry : entries) Set(entry.first, entry.second);
}

const AnalyticsValue* AnalyticsDictionary::Find(std::string_view key) const {
    for (const Entry& entry : _entries) {
        if (entry.first == key) return &entry.second;
    }
    return nullptr;
}

void AnalyticsDictionary::Set(std::string key, AnalyticsValue value) {
    for (Entry& entry : _entries) {
        if (entry.first == key) {
            entry.second = std::move(value);
            return;
        }
    }
    _entries.emplace_back(std::move(key), std::move(value));
}

bool AnalyticsDictionary::Remove(std::string_view key) {
    const auto found =
        std::find_if(_entries.begin(), _entries.end(), [key](const Entry& entry) { return entry.first == key; });
    if (found == _entries.end()) return false;
    _entries.erase(found);
    return true;
}

bool AnalyticsDictionary::operator==(const AnalyticsDictionary& other) const {
    return std::equal(
        _entries.begin(), _entries.end(), other._entries.begin(), other._entries.end(),
        [](const Entry& a, const Entry& b) { return a.first == b.first && ValueEquals(a.second, b.second); });
}

}  // namespace BraskEngine::Analytics
