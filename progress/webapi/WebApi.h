#pragma once

#include "utilities/json/JsonNode.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {
class WebTransfer;
}

// The game's web API: every request is one GET of "<base>/api/actions.php?x=<scrambled query>", where the
// plain query is "command=<name>" and the request's parameters in order, each "name=value" and joined by
// "&", values as they are. A value holding "&" or "=" is refused (no value may add or change a parameter)
// and a query the scrambler refuses is not sent either: such a request ends at once as failed. The base
// address is the setting "webApi.baseUrl", shared with the game's web service.
//
// Replies are JSON objects whose values are all JSON strings: a member that is missing or of another kind
// reads as "", a JSON null as "Null" (ReplyValue).
namespace WebApi {

inline constexpr const char* BASE_URL_SETTING = "webApi.baseUrl";
inline constexpr const char* PATH = "/api/actions.php?";
inline constexpr const char* NULL_TEXT = "Null";

using Parameters = std::vector<std::pair<std::string, std::string>>;

// "command=<command>&<name>=<value>..."; none when a value holds "&" or "=".
std::optional<std::string> PlainQuery(std::string_view command, const Parameters& parameters);
// The request's address; none when the query is refused or cannot be scrambled.
std::optional<std::string> RequestUrl(std::string_view command, const Parameters& parameters);
std::string BaseUrl();

// A member of a reply object as the client reads it.
std::string ReplyValue(const BraskEngine::JsonNodePtr& object, std::string_view key);

// One request in flight, completed by the engine's HTTP client while the frames run; its owner looks at it
// once per frame. It fails on a transport failure, an error status or its time-out.
class Request {
public:
    // Sends the request; `timeoutSeconds` of 0 or less waits as long as it takes.
    static std::shared_ptr<Request> Send(std::string_view command, const Parameters& parameters, double timeoutSeconds);
    ~Request();
    Request(const Request&) = delete;
    Request& operator=(const Request&) = delete;

    bool IsDone() const;
    bool Failed() const;
    // The reply body as text; empty while running or after a failure.
    std::string Text() const;

private:
    struct Token {};

public:
    explicit Request(Token) {}

private:
    std::shared_ptr<engine::WebTransfer> _transfer;
};

}  // namespace WebApi
