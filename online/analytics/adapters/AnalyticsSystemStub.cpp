/*
 * Turns event parameters into plain text pairs and registers the stub adapter type.
 */
#include "online/analytics/adapters/AnalyticsSystemStub.h"

#include "engine/core/TypeBuilder.h"
#include "engine/text/InvariantText.h"

#include <type_traits>

namespace BraskEngine::Analytics {

// The map sorts by key, so the order in which the parameters were added is lost.
std::map<std::string, std::string> AnalyticsSystemStub::CopyEventDataFrom(const AnalyticsDictionary& eventData) {
    std::map<std::string, std::string> texts;
    for (const auto& [key, value] : eventData) {
        // Every branch must give the same type for the visit, hence the explicit string return.
        // The branch is chosen at compile time from the value's kind.
        texts[key] = std::visit(
            [](const auto& v) -> std::string {
                using V = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<V, std::monostate>) {
                    return {};
                } else if constexpr (std::is_same_v<V, bool>) {
                    // Booleans become capitalised words, whereas to_string would give 1 or 0.
                    return v ? "True" : "False";
                } else if constexpr (std::is_same_v<V, int32_t>) {
                    return std::to_string(v);
                } else if constexpr (std::is_same_v<V, float>) {
                    return engine::text::FormatFloat(v);
                } else if constexpr (std::is_same_v<V, double>) {
                    return engine::text::FormatDouble(v);
                } else {
                    return v;
                }
            },
            value);
    }
    return texts;
}

ENGINE_REGISTER_TYPE(AnalyticsSystemStub)

}  // namespace BraskEngine::Analytics
