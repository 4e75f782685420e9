#pragma once

#include "platform/sdk/Event.h"
#include "platform/sdk/KavenorSdkTypes.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

// The platform's event texts: an object {"eventId", "eventMsg"}, the message of a user-state change
// being the JSON text of the state, carried as a JSON string. Members are matched by name, unknown ones
// ignored, missing ones read as none; text that is not such an object fails with FormatError.
//   Event::KavenorEvent event = KavenorSdkJson::ReadEvent(text);
namespace Kavenor::KavenorSdkJson {

class FormatError : public std::runtime_error {
    using std::runtime_error::runtime_error;
};

Event::KavenorEvent ReadEvent(std::string_view text);
std::shared_ptr<KavenorSdk::KavenorSdkState> ReadState(std::string_view text);

// Members in the order "currentProfile", "previousProfile"; each profile "gamerProfileId", "loggingId",
// "kavenorAccessToken", "locale" ("language", "country", "variant"), "playerId". A none text is written
// as the empty text and a none profile as a profile of empty texts.
std::string WriteState(const KavenorSdk::KavenorSdkState& state);
std::string WriteEvent(std::string_view eventId, std::string_view eventMsg);

}  // namespace Kavenor::KavenorSdkJson
