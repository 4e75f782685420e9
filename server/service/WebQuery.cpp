/*
 * Turns a scrambled query into a checked command in two steps: Unscramble yields the plain UTF-8
 * text, then Parse splits it into pairs, matches them against a table of command shapes and checks
 * the values. A refusal at either step is returned in the variant with a fixed reason and does not
 * throw. The pairs are views into the text given to Parse, while the command it returns owns
 * copies of its strings.
 */
#include "server/service/WebQuery.h"

#include "engine/text/Utf.h"
#include "utilities/web/QueryScrambling.h"

#include <array>
#include <charconv>
#include <optional>
#include <utility>
#include <vector>

namespace gameservice {
namespace {

using Pairs = std::vector<std::pair<std::string_view, std::string_view>>;

std::optional<Pairs> SplitPairs(std::string_view plain) {
    Pairs pairs;
    size_t start = 0;
    // The "<=" lets an empty text or a trailing "&" yield one more, empty pair, which has no "="
    // and so refuses the whole query.
    while (start <= plain.size()) {
        // After the last "&" find gives npos, cut here to the text's length. In "a=1&b=2" the
        // pairs span 0 to 3 and 4 to 7, then start becomes 8 and the loop ends.
        const size_t end = std::min(plain.find('&', start), plain.size());
        const std::string_view pair = plain.substr(start, end - start);
        const size_t equals = pair.find('=');
        // Exactly one "=" is required, so a value cannot contain one itself.
        if (equals == std::string_view::npos || pair.find('=', equals + 1) != std::string_view::npos)
            return std::nullopt;
        pairs.emplace_back(pair.substr(0, equals), pair.substr(equals + 1));
        start = end + 1;
    }
    return pairs;
}

// Whole decimal digits, no sign, no leading zero (except "0"), at most `maxDigits`.
std::optional<int64_t> WholeNumber(std::string_view text, size_t maxDigits) {
    if (text.empty() || text.size() > maxDigits || (text.size() > 1 && text[0] == '0')) return std::nullopt;
    // from_chars would accept a leading minus, so the characters are checked first.
    for (const char c : text)
        if (c < '0' || c > '9') return std::nullopt;
    int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Nineteen digits can still exceed int64_t: 9999999999999999999 passes the checks above and is
    // refused here as out of range.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

bool PlainText(std::string_view text) {
    for (const char c : text) {
        // Where char is signed, bytes from 0x80 up would be negative and count as control
        // characters; the cast lets UTF-8 names through.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F || c == '|') return false;
    }
    return true;
}

}  // namespace

std::optional<User> WebQuery::ParseUser(std::string_view text) {
    // The split is at the first bar. In "a|b|c" the name becomes "b|c", which PlainText then
    // refuses.
    const size_t bar = text.find('|');
    if (bar == std::string_view::npos) return std::nullopt;
    const std::string_view profile = text.substr(0, bar);
    const std::string_view name = text.substr(bar + 1);
    if (profile.empty() || name.empty() || profile.size() > WebQuery::MAX_PROFILE || name.size() > WebQuery::MAX_NAME ||
        !PlainText(profile) || !PlainText(name))
        return std::nullopt;
    return User{std::string(profile), std::string(name)};
}

bool WebQuery::IsBoard(std::string_view board) {
    if (board == "badges_1") return true;
    // As WholeNumber refuses leading zeros, each board has one spelling: "level_12" is a board,
    // "level_012" and "level_" are not.
    for (const std::string_view prefix : {std::string_view("level_"), std::string_view("event_")})
        if (board.starts_with(prefix) && WholeNumber(board.substr(prefix.size()), 9)) return true;
    return false;
}

namespace {

struct Shape {
    std::string_view command;
    WebCommand::eKind kind;
    std::array<std::string_view, 4> parameters;
    size_t count;
};

// Parameters are listed in the order they must arrive. The two "getLeaderboard" shapes differ in
// their first parameter, which decides between one player's row and the top list.
constexpr std::array<Shape, 7> SHAPES{{
    {"getEvents", WebCommand::eKind::GET_EVENTS, {}, 0},
    {"getPrizes", WebCommand::eKind::GET_PRIZES, {"username"}, 1},
    {"claimPrize", WebCommand::eKind::CLAIM_PRIZE, {"username", "eventID"}, 2},
    {"getLeaderboard", WebCommand::eKind::GET_PLAYER_ROW, {"username", "leaderboard"}, 2},
    {"getLeaderboard", WebCommand::eKind::GET_TOP, {"start", "leaderboard"}, 2},
    {"saveScore", WebCommand::eKind::SAVE_SCORE, {"username", "leaderboard", "score", "add"}, 4},
    {"updateUser", WebCommand::eKind::UPDATE_USER, {"username"}, 1},
}};

bool Fits(const Shape& shape, const Pairs& pairs) {
    // The size test comes first and guarantees that pairs[0] and every index in the loop below
    // exist.
    if (pairs.size() != shape.count + 1 || pairs[0].second != shape.command) return false;
    for (size_t i = 0; i < shape.count; ++i)
        if (pairs[i + 1].first != shape.parameters[i]) return false;
    return true;
}

}  // namespace

std::variant<std::string, QueryRefusal> WebQuery::Unscramble(std::string_view scrambled,
                                                             const ScramblerSettings& scrambler) {
    if (scrambled.empty()) return QueryRefusal{"empty query"};
    // Checked before any unscrambling, so the length of the input bounds the work done on it.
    if (scrambled.size() > MAX_SCRAMBLED) return QueryRefusal{"query over 8 KB"};
    const std::optional<std::u16string> units =
        BraskEngine::QueryScrambling::Unscramble(scrambled, scrambler.key, scrambler.addend);
    if (!units) return QueryRefusal{"not scrambled with the shared key and addend"};
    std::string plain = engine::text::Utf16ToUtf8(*units);
    // An unpaired surrogate has no valid UTF-8 form, so only text that survives the round trip
    // unchanged is passed on.
    if (engine::text::Utf8ToUtf16(plain) != *units) return QueryRefusal{"lone surrogates"};
    return plain;
}

std::variant<WebCommand, QueryRefusal> WebQuery::Parse(std::string_view plain) {
    const std::optional<Pairs> pairs = SplitPairs(plain);
    if (!pairs || pairs->empty() || (*pairs)[0].first != "command") return QueryRefusal{"malformed query"};
    const Shape* shape = nullptr;
    // No two shapes have both the same command and the same parameters, so at most one fits and
    // the loop needs no break.
    for (const Shape& candidate : SHAPES)
        if (Fits(candidate, *pairs)) shape = &candidate;
    if (shape == nullptr) return QueryRefusal{"unknown command or parameters"};

    WebCommand command;
    command.kind = shape->kind;
    command.name = std::string(shape->command);
    // Starts after the "command" pair. Fits has admitted only names from SHAPES, and each of those
    // has a branch here, so a new parameter in the table needs a new branch too. Fields whose
    // parameter is not part of the command keep their defaults.
    for (size_t i = 1; i < pairs->size(); ++i) {
        const auto [name, value] = (*pairs)[i];
        if (name == "username") {
            std::optional<User> user = ParseUser(value);
            if (!user) return QueryRefusal{"bad username"};
            command.user = std::move(*user);
        } else if (name == "leaderboard") {
            if (!IsBoard(value)) return QueryRefusal{"unknown leaderboard"};
            command.board = std::string(value);
        } else if (name == "eventID") {
            const std::optional<int64_t> id = WholeNumber(value, 10);
            // Ten digits reach past 32 bits, so the value is compared as well: 2147483647 passes
            // and 2147483648 is refused.
            if (!id || *id > INT32_MAX) return QueryRefusal{"bad eventID"};
            command.eventId = *id;
        } else if (name == "score") {
            const std::optional<int64_t> score = WholeNumber(value, 19);
            if (!score) return QueryRefusal{"score is not a whole number"};
            command.score = *score;
        } else if (name == "add") {
            if (value != "0" && value != "1") return QueryRefusal{"add is not 0 or 1"};
            command.add = value == "1";
        } else if (name == "start") {
            const std::optional<int64_t> start = WholeNumber(value, 7);
            if (!start || *start > MAX_START) return QueryRefusal{"bad start"};
            command.start = *start;
        }
    }
    return command;
}

}  // namespace gameservice
