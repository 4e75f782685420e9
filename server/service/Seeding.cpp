/*
 * Loads a JSON seed into the store. Apply reads the file and ApplyText parses it, then walks it
 * twice: once with a null store to check it, and once with the real store to write it. The helpers
 * share this pattern, testing each entry before the store call and returning an error text or
 * nothing. Events, users and boards are written before claims, so a claim can refer to what the
 * same seed brings.
 */
#include "server/service/Seeding.h"

#include "server/service/WebQuery.h"

#include <nlohmann/json.hpp>

#include <ctime>
#include <fstream>
#include <iomanip>
#include <sstream>

namespace gameservice {
namespace {

using Json = nlohmann::json;

// Uses the parser of the web queries, so seeded users follow the same rules. An entry that is no
// object contains no username and gives none as well.
std::optional<User> UserOf(const Json& entry) {
    if (!entry.contains("username") || !entry["username"].is_string()) return std::nullopt;
    return WebQuery::ParseUser(entry["username"].get<std::string>());
}

std::optional<std::string> ApplyEvents(GameStore* store, const Json& events, int64_t now) {
    for (const Json& entry : events) {
        // The null default makes a missing id fail the same test as "1" or 1.5. The object check
        // must come first, because value() throws on anything else.
        if (!entry.is_object() || !entry.value("id", Json()).is_number_integer())
            return "an event needs a whole-number id";
        EventRecord event;
        event.id = entry["id"].get<int64_t>();
        event.title = entry.value("title", std::string());
        event.type = entry.value("type", int64_t{0});
        event.claimable = entry.value("claimable", true);
        // A whole-number endsIn wins over end. With now at 1000, an endsIn of -600 gives an end of
        // 400, an event already over.
        if (entry.contains("endsIn") && entry["endsIn"].is_number_integer()) {
            event.endTime = now + entry["endsIn"].get<int64_t>();
        } else if (const auto end = Seeding::ParseIsoUtc(entry.value("end", std::string()))) {
            event.endTime = *end;
        } else {
            return "event " + std::to_string(event.id) + " needs \"end\" (ISO 8601 UTC) or \"endsIn\" (seconds)";
        }
        // Tested before PutEvent: id 2147483647 still passes, 2147483648 does not.
        if (event.id <= 0 || event.id > INT32_MAX || event.type < 0) return "event ids and types are out of range";
        if (store != nullptr) store->PutEvent(event);
    }
    return std::nullopt;
}

std::optional<std::string> ApplyBoards(GameStore* store, const Json& boards, int64_t nowMicro) {
    for (const Json& board : boards) {
        const std::string name = board.value("name", std::string());
        if (!WebQuery::IsBoard(name)) return "unknown board name \"" + name + "\"";
        // A bound the seed leaves out keeps the default of BoardRange.
        BoardRange range;
        range.min = board.value("min", range.min);
        range.max = board.value("max", range.max);
        if (range.min < 0 || range.max < range.min) return "board " + name + " has a bad range";
        // Without min or max no range is written, so seeding again leaves a range already stored
        // alone.
        if (store != nullptr && (board.contains("min") || board.contains("max"))) store->PutBoardRange(name, range);
        int64_t order = 0;
        for (const Json& score : board.value("scores", Json::array())) {
            const std::optional<User> user = UserOf(score);
            if (!user || !score.value("score", Json()).is_number_integer())
                return "a score of board " + name + " needs a username \"<profile>|<name>\" and a whole score";
            const auto value = score["score"].get<int64_t>();
            if (value < range.min || value > range.max) return "a score of board " + name + " is out of range";
            const bool add = score.value("add", false);
            // Each score of a board gets its own time in file order: nowMicro, nowMicro + 1,
            // nowMicro + 2.
            if (store != nullptr) store->SaveScore(name, *user, value, add, nowMicro + order);
            ++order;
        }
    }
    return std::nullopt;
}

// Checks the seed, and stores it when a store is given.
std::optional<std::string> Walk(const Json& seed, GameStore* store, int64_t nowMicro) {
    // The JSON library throws when a value has the wrong kind; here that becomes an error text, in
    // the checking pass before anything is written. Exceptions of other types pass through to the
    // caller.
    try {
        if (auto error = ApplyEvents(store, seed.value("events", Json::array()), nowMicro / 1000000)) return error;
        for (const Json& entry : seed.value("users", Json::array())) {
            const std::optional<User> user = UserOf(entry);
            if (!user) return "a user needs a username \"<profile>|<name>\"";
            if (store != nullptr) store->UpdateUser(*user);
        }
        if (auto error = ApplyBoards(store, seed.value("boards", Json::array()), nowMicro)) return error;
        for (const Json& claim : seed.value("claims", Json::array())) {
            const std::optional<User> user = UserOf(claim);
            if (!user || !claim.value("eventID", Json()).is_number_integer())
                return "a claim needs a username and an eventID";
            if (store != nullptr) store->ClaimPrize(user->profile, claim["eventID"].get<int64_t>(), nowMicro / 1000000);
        }
    } catch (const Json::exception& error) {
        return std::string("the seed has a value of the wrong kind: ") + error.what();
    }
    return std::nullopt;
}

}  // namespace

std::optional<int64_t> Seeding::ParseIsoUtc(const std::string& text) {
    std::tm parts{};
    std::istringstream in(text);
    in >> std::get_time(&parts, "%Y-%m-%dT%H:%M:%S");
    // After the seconds exactly one Z must follow and then the end, so a fraction or an offset
    // such as +01:00 is refused.
    if (in.fail() || in.get() != 'Z' || in.peek() != std::char_traits<char>::eof()) return std::nullopt;
    // timegm reads the parts as UTC, where mktime would apply the machine's time zone.
    // "2025-01-31T18:00:00Z" gives 1738346400.
    return static_cast<int64_t>(timegm(&parts));
}

std::optional<std::string> Seeding::Apply(GameStore& store, const std::filesystem::path& file, int64_t nowMicro) {
    std::ifstream in(file);
    if (!in) return "the seed file " + file.string() + " cannot be read";
    std::ostringstream text;
    text << in.rdbuf();
    return ApplyText(store, text.str(), nowMicro);
}

std::optional<std::string> Seeding::ApplyText(GameStore& store, const std::string& json, int64_t nowMicro) {
    // With exceptions turned off, broken JSON comes back as a discarded value.
    const Json seed = Json::parse(json, nullptr, false);
    if (seed.is_discarded() || !seed.is_object()) return "the seed is no JSON object";
    // The whole seed is checked before anything is stored.
    if (auto error = Walk(seed, nullptr, nowMicro)) return error;
    // Uses the same nowMicro as the check, so both passes compute the same end times.
    return Walk(seed, &store, nowMicro);
}

}  // namespace gameservice
