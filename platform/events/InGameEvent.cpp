/*
 * Builds an event's JSON body by joining the properties its class lists, writing numbers and texts
 * each in their own way.
 */
#include "platform/events/InGameEvent.h"

#include "engine/text/InvariantText.h"

#include <nlohmann/json.hpp>

namespace Kavenor {

std::string InGameEvent::ToJson() const {
    std::string body = "{";
    bool first = true;
    for (const Property& property : Properties()) {
        std::string value;
        if (const auto* number = std::get_if<double>(&property.value)) {
            value = engine::text::FormatDouble(*number);
        } else if (const auto* text = std::get_if<Text>(&property.value); text != nullptr && *text) {
            // dump() adds the quotes and the escapes, so a text holding a quote mark still gives
            // valid JSON.
            value = nlohmann::json(**text).dump();
        } else {
            continue;  // none is left out
        }
        body += (first ? "\"" : ",\"") + std::string(property.name) + "\":" + value;
        first = false;
    }
    return body + "}";
}

}  // namespace Kavenor
