/*
 * Converts between the platform's JSON texts and the SDK's event and state records. Reading is
 * strict about the outer object and lenient about its members: a broken outer text throws, while a
 * missing or wrongly typed member becomes none. Writing fills in every member, with empty texts
 * for none, so a none comes back from a round trip as an empty text. A user-state change takes two
 * passes, ReadEvent for the envelope and then ReadState on its message.
 */
#include "platform/sdk/KavenorSdkJson.h"

#include <nlohmann/json.hpp>

namespace Kavenor::KavenorSdkJson {

namespace {

using Json = nlohmann::ordered_json;

Json Parse(std::string_view text) {
    // The false turns parse exceptions off, so malformed text comes back as a discarded value and
    // fails below with the same FormatError as valid JSON of another kind, such as [1].
    Json json = Json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) throw FormatError("Not a JSON object");
    return json;
}

Text ReadText(const Json& object, const char* name) {
    const auto found = object.find(name);
    // Nothing is converted: {"eventId": 5} reads as none, not as "5", and a JSON null is none too.
    if (found == object.end() || !found->is_string()) return std::nullopt;
    return found->get<std::string>();
}

std::shared_ptr<KavenorSdk::KavenorProfile> ReadProfile(const Json& state, const char* name) {
    const auto found = state.find(name);
    // A missing or null profile gives a null pointer, but an empty object gives a profile whose
    // texts are all none.
    if (found == state.end() || !found->is_object()) return nullptr;
    auto profile = std::make_shared<KavenorSdk::KavenorProfile>();
    profile->gamerProfileId = ReadText(*found, "gamerProfileId");
    profile->loggingId = ReadText(*found, "loggingId");
    profile->kavenorAccessToken = ReadText(*found, "kavenorAccessToken");
    profile->playerId = ReadText(*found, "playerId");
    if (const auto locale = found->find("locale"); locale != found->end() && locale->is_object()) {
        profile->locale = std::make_shared<KavenorSdk::Locale>(KavenorSdk::Locale{
            ReadText(*locale, "language"), ReadText(*locale, "country"), ReadText(*locale, "variant")});
    }
    return profile;
}

std::string Written(const Text& text) { return text.value_or(std::string()); }

Json WriteProfile(const std::shared_ptr<KavenorSdk::KavenorProfile>& profile) {
    // An absent profile or locale is written from an empty record, so it reads back as a non-null
    // profile with an empty playerId.
    const KavenorSdk::KavenorProfile none;
    const KavenorSdk::KavenorProfile& written = profile ? *profile : none;
    const KavenorSdk::Locale noLocale;
    const KavenorSdk::Locale& locale = written.locale ? *written.locale : noLocale;
    // The ordered JSON type keeps insertion order, so the order of these assignments is the member
    // order of the text.
    Json json = Json::object();
    json["gamerProfileId"] = Written(written.gamerProfileId);
    json["loggingId"] = Written(written.loggingId);
    json["kavenorAccessToken"] = Written(written.kavenorAccessToken);
    json["locale"] = Json{{"language", Written(locale.language)},
                          {"country", Written(locale.country)},
                          {"variant", Written(locale.variant)}};
    json["playerId"] = Written(written.playerId);
    return json;
}

}  // namespace

Event::KavenorEvent ReadEvent(std::string_view text) {
    const Json json = Parse(text);
    return {ReadText(json, "eventId"), ReadText(json, "eventMsg")};
}

std::shared_ptr<KavenorSdk::KavenorSdkState> ReadState(std::string_view text) {
    const Json json = Parse(text);
    auto state = std::make_shared<KavenorSdk::KavenorSdkState>();
    state->currentProfile = ReadProfile(json, "currentProfile");
    state->previousProfile = ReadProfile(json, "previousProfile");
    return state;
}

std::string WriteState(const KavenorSdk::KavenorSdkState& state) {
    Json json = Json::object();
    json["currentProfile"] = WriteProfile(state.currentProfile);
    json["previousProfile"] = WriteProfile(state.previousProfile);
    return json.dump();
}

std::string WriteEvent(std::string_view eventId, std::string_view eventMsg) {
    Json json = Json::object();
    json["eventId"] = std::string(eventId);
    // The message goes in as a string and is escaped by dump, so {"a":1} is written as "{\"a\":1}"
    // and needs a second parse.
    json["eventMsg"] = std::string(eventMsg);
    return json.dump();
}

}  // namespace Kavenor::KavenorSdkJson
