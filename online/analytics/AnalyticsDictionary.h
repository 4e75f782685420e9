#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace BraskEngine::Analytics {

// One value of an event's parameters or of the global data: null (the design's missing text), a 32-bit
// int, a bool, a float, a double or a text. Values of different kinds are never equal.
using AnalyticsValue = std::variant<std::monostate, int32_t, bool, float, double, std::string>;

// Equality of two values as the dictionary rule compares them: same kind and same value, a NaN equal to a
// NaN of its kind.
bool ValueEquals(const AnalyticsValue& a, const AnalyticsValue& b);
// "null", "int", "bool", "float", "double" or "text".
std::string_view ValueKindName(const AnalyticsValue& value);

// Text keys to values, in the order the keys were first added (the order in which the catalogue lists
// an event's parameters). A key is held at most once. Events have a handful of parameters, so lookups
// walk the list.
//   AnalyticsDictionary data{{"levelID", 3}, {"isTutorial", true}};
//   data.Set("levelStatus", std::string("PASSED"));
class AnalyticsDictionary {
public:
    using Entry = std::pair<std::string, AnalyticsValue>;

    AnalyticsDictionary() = default;
    AnalyticsDictionary(std::initializer_list<Entry> entries);

    // The value under `key`, or null when the key is absent.
    const AnalyticsValue* Find(std::string_view key) const;
    bool ContainsKey(std::string_view key) const { return Find(key) != nullptr; }
    // Adds the pair at the end, or replaces the value of a key already held (keeping its place).
    void Set(std::string key, AnalyticsValue value);
    // Answers whether the key was held.
    bool Remove(std::string_view key);
    void Clear() { _entries.clear(); }

    size_t Count() const { return _entries.size(); }
    bool Empty() const { return _entries.empty(); }
    std::vector<Entry>::const_iterator begin() const { return _entries.begin(); }
    std::vector<Entry>::const_iterator end() const { return _entries.end(); }

    // Same keys in the same order with equal values.
    bool operator==(const AnalyticsDictionary& other) const;

private:
    std::vector<Entry> _entries;
};

}  // namespace BraskEngine::Analytics
