/*
 * Turns one scrambled query into a status and a JSON body. Handle takes the query through
 * unscrambling, logging, parsing and the command's switches, and only then calls Run, which does
 * the store work for that kind of command. A refusal at any of these steps leaves early through
 * Refused, while an exception from Run becomes a 500. The references to the store, switches and
 * log are not owned, so those objects must outlive the service.
 */
#include "server/service/GameService.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <ctime>
#include <iostream>
#include <thread>

namespace gameservice {
namespace {

using Json = nlohmann::json;

// The reason goes to the client as well as to stderr, so its text must suit both.
GameService::Reply Refused(const QueryRefusal& refusal) {
    std::cerr << "game_service: refused query: " << refusal.reason << '\n';
    return {400, Json{{"error", refusal.reason}}.dump()};
}

// User p1 named Ann, third with 120 points, gives {"u":"p1|Ann","p":"3","s":"120"}.
Json RowJson(const ScoreRow& row) {
    return {{"u", row.user.profile + "|" + row.user.name},
            {"p", std::to_string(row.position)},
            {"s", std::to_string(row.score)}};
}

Json Scores(const std::vector<ScoreRow>& rows) {
    // Made an array explicitly: a default Json is null, so a board without rows would otherwise
    // give null instead of [].
    Json list = Json::array();
    for (const ScoreRow& row : rows) list.push_back(RowJson(row));
    return {{"scores", list}};
}

}  // namespace

int64_t GameService::SystemMicroseconds() {
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

GameService::GameService(GameStore& store, ScramblerSettings scrambler, Switches& switches, QueryLog& log, Clock clock)
    : _store(store), _scrambler(std::move(scrambler)), _switches(switches), _log(log), _clock(std::move(clock)) {}

std::string GameService::IsoUtc(int64_t seconds) {
    const auto time = static_cast<std::time_t>(seconds);
    // gmtime_r fills this local struct, whereas gmtime shares one static buffer that concurrent
    // requests would overwrite.
    std::tm parts{};
    gmtime_r(&time, &parts);
    char text[32];
    // The fraction is literal zeros because the input has whole seconds. 1738346400 gives
    // "2025-01-31T18:00:00.0000000Z", 28 characters, which fit the buffer with the closing zero.
    const size_t length = std::strftime(text, sizeof(text), "%Y-%m-%dT%H:%M:%S.0000000Z", &parts);
    return std::string(text, length);
}

GameService::Reply GameService::Handle(std::string_view scrambled) {
    const auto plain = WebQuery::Unscramble(scrambled, _scrambler);
    if (const auto* refusal = std::get_if<QueryRefusal>(&plain)) return Refused(*refusal);
    // Logged before parsing, so a query that unscrambles but is then refused by Parse is in the
    // log too.
    _log.Add(std::get<std::string>(plain));
    const auto command = WebQuery::Parse(std::get<std::string>(plain));
    if (const auto* refusal = std::get_if<QueryRefusal>(&command)) return Refused(*refusal);

    const WebCommand& checked = std::get<WebCommand>(command);
    const Switches::Behaviour behaviour = _switches.For(checked.name);
    // The delay holds up only the thread serving this request. It comes before the failure check,
    // so a command with both switches waits and then fails, without reaching the store.
    if (behaviour.delay.count() > 0) std::this_thread::sleep_for(behaviour.delay);
    if (behaviour.fail) return {500, Json{{"error", "switched to fail"}}.dump()};
    try {
        return Run(checked);
    } catch (const std::exception& error) {
        // The exception's text stays on stderr; the client gets only a general message.
        std::cerr << "game_service: " << checked.name << " failed: " << error.what() << '\n';
        return {500, Json{{"error", "storage failed"}}.dump()};
    }
}

GameService::Reply GameService::Run(const WebCommand& command) {
    // The clock is read once, so the listing cutoff and each event's status are judged at the same
    // moment.
    const int64_t nowMicro = _clock();
    const int64_t now = nowMicro / 1000000;
    switch (command.kind) {
        case WebCommand::eKind::GET_EVENTS: {
            Json events = Json::array();
            for (const EventRecord& event : _store.ListEvents(now - LISTED_AFTER_END_SECONDS)) {
                // An event whose end equals now has already ended: with endTime 1000 and now 1000
                // the status is "9" if claimable, otherwise "8".
                const char* status = event.endTime > now ? RUNNING : (event.claimable ? ENDED_CLAIMABLE : ENDED);
                events.push_back({{"i", std::to_string(event.id)},
                                  {"t", event.title},
                                  {"v", std::to_string(event.type)},
                                  {"e", IsoUtc(event.endTime)},
                                  {"s", status}});
            }
            return {200, Json{{"events", events}}.dump()};
        }
        case WebCommand::eKind::GET_PRIZES: {
            Json prizes = Json::array();
            for (const PrizeRecord& prize : _store.ListPrizes(command.user.profile, now))
                prizes.push_back({{"id", std::to_string(prize.eventId)},
                                  {"p", std::to_string(prize.position)},
                                  {"t", std::to_string(prize.total)},
                                  {"c", prize.claimed ? TAKEN : WAITING}});
            return {200, Json{{"prizes", prizes}}.dump()};
        }
        case WebCommand::eKind::CLAIM_PRIZE:
            // Unless the store throws, the answer is the same empty object.
            _store.ClaimPrize(command.user.profile, command.eventId, now);
            return {200, "{}"};
        case WebCommand::eKind::GET_PLAYER_ROW: {
            // A player without a row is no error: the reply is 200 with an empty list.
            const std::optional<ScoreRow> row = _store.ReadPlayerRow(command.board, command.user.profile);
            return {200, Scores(row ? std::vector<ScoreRow>{*row} : std::vector<ScoreRow>{}).dump()};
        }
        case WebCommand::eKind::GET_TOP:
            return {200, Scores(_store.ReadTop(command.board, command.start, TOP_ROWS)).dump()};
        case WebCommand::eKind::SAVE_SCORE: {
            const BoardRange range = _store.RangeOf(command.board);
            // Both bounds are allowed: in a range of 0 to 100, a score of 100 is saved and 101
            // gets 400.
            if (command.score < range.min || command.score > range.max)
                return Refused({"score outside the board's range"});
            // Takes microseconds, unlike the calls above, which take whole seconds.
            _store.SaveScore(command.board, command.user, command.score, command.add, nowMicro);
            return {200, "{}"};
        }
        case WebCommand::eKind::UPDATE_USER: _store.UpdateUser(command.user); return {200, "{}"};
    }
    // Each case returns, so only a kind without a case of its own gets here.
    return Refused({"unknown command"});
}

}  // namespace gameservice
