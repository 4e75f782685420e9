/*
 * Answers HTTP requests out of one in-memory state that callers change while the server runs. The
 * handler set up by Install takes GET and POST for every path, logs the request, copies the
 * settings it needs under the state's mutex and then works down a fixed order: delay, failure,
 * redirect, probe, game data, file. The setters and readers take the same mutex from the callers'
 * threads. Long waits go through HoldFor, which Stop wakes before it joins the server thread, so a
 * held answer does not delay the shutdown.
 */
#include "tests/localserver/LocalServices.h"

#include <nlohmann/json.hpp>
#include <httplib.h>

#include <algorithm>
#include <array>
#include <ctime>
#include <set>
#include <stdexcept>

namespace local_server {

namespace {

// Returns -1 for a character that is no hex digit; DecodeComponent relies on this to recognise a
// broken escape.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Decodes '+' and %XX: "a%20b+c" becomes "a b c". A '%' without two hex digits after it stays as
// it is, so "100%" comes out unchanged.
std::string DecodeComponent(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            out += ' ';
        } else if (text[i] == '%' && i + 2 < text.size() + 0 && HexValue(text[i + 1]) >= 0 &&
                   HexValue(text[i + 2]) >= 0) {
            out += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// name=value pairs of a query or a form body, in order, decoded.
std::vector<std::pair<std::string, std::string>> ParsePairs(std::string_view text) {
    std::vector<std::pair<std::string, std::string>> pairs;
    size_t start = 0;
    // The text is split at '&' and '=' before decoding, so an escaped %26 or %3D inside a value
    // does not cut it. Empty pieces are skipped and a name without '=' gets an empty value:
    // "a=1&&b" gives (a, 1) and (b, "").
    while (start < text.size()) {
        const size_t end = std::min(text.find('&', start), text.size());
        const std::string_view pair = text.substr(start, end - start);
        if (!pair.empty()) {
            const size_t equals = pair.find('=');
            pairs.emplace_back(DecodeComponent(pair.substr(0, equals)), equals == std::string_view::npos
                                                                            ? std::string()
                                                                            : DecodeComponent(pair.substr(equals + 1)));
        }
        start = end + 1;
    }
    return pairs;
}

// What a test has switched on for one path. The default values change nothing, so the handler can
// use a fresh PathSwitch for a path that has no entry.
struct PathSwitch {
    std::optional<int> failStatus;
    std::chrono::milliseconds delay{0};
    bool stall = false;
    std::optional<std::string> redirect;
};

struct File {
    std::string body;
    std::string contentType;
};

}  // namespace

// Shared by the server's threads and the callers; the mutex guards every other field except the
// condition variable, which waits on it. It is not recursive, so code that holds it must not call
// HoldFor or one of the locking members.
struct LocalServices::State {
    mutable std::mutex mutex;
    mutable std::condition_variable stopped;
    bool stopping = false;
    std::map<std::string, File> files;
    std::map<std::string, PathSwitch> switches;
    eCacheHeaders cacheHeaders = eCacheHeaders::NONE;
    std::optional<int> maxAge;
    bool currentDate = true;
    std::optional<std::string> date;
    eProbeAnswer probe = eProbeAnswer::OK;
    std::vector<Received> requests;
    std::vector<std::map<std::string, std::string>> rows;
    // Counts up and is never set back, so each row gets an id of its own.
    int nextRowId = 1;
};

LocalServices::LocalServices(int port)
    : _server(std::make_unique<httplib::Server>()), _state(std::make_shared<State>()) {
    // The handlers are in place before the server starts to listen, so even the first request
    // finds them.
    Install();
    // A connection waits only briefly for its next request, so that stopping never waits for idle ones.
    _server->set_keep_alive_timeout(0);
    // Headers and body go out at once, without waiting for the client's acknowledgement.
    _server->set_tcp_nodelay(true);
    // bind_to_port answers only yes or no, so the result is turned into the port or -1, the same
    // form as bind_to_any_port gives. The bind comes before the thread starts: the port is then
    // known to BaseUrl, and a throw below leaves no running thread behind.
    _port = port > 0 ? (_server->bind_to_port("127.0.0.1", port) ? port : -1) : _server->bind_to_any_port("127.0.0.1");
    if (_port <= 0) throw std::runtime_error("The local services could not bind a port on 127.0.0.1");
    // The constructor returns only after the server reports that it is running, so a caller may
    // send a request at once and Stop has a running server to stop.
    _thread = std::thread([server = _server.get()] { server->listen_after_bind(); });
    while (!_server->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

LocalServices::~LocalServices() { Stop(); }

std::string LocalServices::BaseUrl() const { return "http://127.0.0.1:" + std::to_string(_port); }

// The flag is set under the mutex so that a waiter in HoldFor cannot miss it between its check and
// its sleep. Held handlers are woken first, because the join would otherwise wait for them, up to
// an hour for a stalled body. After the join the thread is no longer joinable, so the destructor's
// call following an explicit Stop does nothing more.
void LocalServices::Stop() {
    {
        const std::lock_guard lock(_state->mutex);
        _state->stopping = true;
    }
    _state->stopped.notify_all();
    if (_thread.joinable()) {
        _server->stop();
        _thread.join();
    }
}

// The wait releases the mutex, so other requests and the setters go on meanwhile. The flag stays
// set after Stop, so a later call returns false without waiting.
bool LocalServices::HoldFor(std::chrono::milliseconds time) const {
    std::unique_lock lock(_state->mutex);
    return !_state->stopped.wait_for(lock, time, [this] { return _state->stopping; });
}

// Day and month names come from fixed tables, because strftime would take them from the current
// locale. The fields of tm fit the tables as they are (tm_mon 0 is Jan), while tm_year counts from
// 1900: 126 prints as 2026. gmtime_r writes to a local buffer, as handlers may run on several
// threads at once.
std::string LocalServices::HttpDate(std::chrono::system_clock::time_point time) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    std::array<char, 64> text{};
    static constexpr std::array<const char*, 7> DAYS = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static constexpr std::array<const char*, 12> MONTHS = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                           "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::snprintf(text.data(), text.size(), "%s, %02d %s %04d %02d:%02d:%02d GMT", DAYS.at(utc.tm_wday), utc.tm_mday,
                  MONTHS.at(utc.tm_mon), utc.tm_year + 1900, utc.tm_hour, utc.tm_min, utc.tm_sec);
    return text.data();
}

void LocalServices::Install() {
    const auto handle = [this](const httplib::Request& request, httplib::Response& response) {
        Received received;
        received.method = request.method;
        received.path = request.path;
        // The raw target is parsed here to keep the order in which the fields were sent; a
        // multimap sorts them by name. Query fields come first, then those of a form body.
        const size_t query = request.target.find('?');
        if (query != std::string::npos) received.paramsInOrder = ParsePairs(request.target.substr(query + 1));
        // Only the start is compared, since the header may go on with parameters such as a
        // charset.
        const bool form = request.get_header_value("Content-Type").starts_with("application/x-www-form-urlencoded");
        if (form) {
            for (auto& pair : ParsePairs(request.body)) received.paramsInOrder.push_back(std::move(pair));
        }
        for (const auto& pair : received.paramsInOrder) received.params.insert(pair);
        for (const auto& header : request.headers) received.headers.insert(header);
        received.body = request.body;

        PathSwitch pathSwitch;
        std::string dateHeader;
        eCacheHeaders cacheHeaders{};
        std::optional<int> maxAge;
        {
            // One lock covers the log entry and the copies, so a setter called meanwhile cannot
            // give this answer half old and half new settings. The request is logged before any
            // delay or failure, so it can be counted while its answer is still held. The date is
            // also taken here: a delayed answer carries the time of arrival, not of sending.
            const std::lock_guard lock(_state->mutex);
            _state->requests.push_back(received);
            if (const auto found = _state->switches.find(request.path); found != _state->switches.end()) {
                pathSwitch = found->second;
            }
            // A date set to none becomes an empty text, for which no header is written below.
            dateHeader = _state->currentDate ? HttpDate(std::chrono::system_clock::now()) : _state->date.value_or("");
            cacheHeaders = _state->cacheHeaders;
            maxAge = _state->maxAge;
        }
        // The delay comes first and so combines with the other switches: a path that is delayed
        // and failing is held and then fails. If Stop ends the wait, the answer is a bare 503.
        if (pathSwitch.delay.count() > 0 && !HoldFor(pathSwitch.delay)) {
            response.status = 503;
            return;
        }
        if (!dateHeader.empty())
            response.set_header(cacheHeaders == eCacheHeaders::UPPER_CASE ? "DATE" : "Date", dateHeader);
        // A failure wins over a redirect when both are set, and both win over the probe, the game
        // data and files.
        if (pathSwitch.failStatus) {
            response.status = *pathSwitch.failStatus;
            response.set_content("failed on purpose", "text/plain");
            return;
        }
        if (pathSwitch.redirect) {
            response.status = 302;
            response.set_header("Location", *pathSwitch.redirect);
            return;
        }
        if (request.path == PROBE_PATH) {
            AnswerProbe(response);
            return;
        }
        if (request.path == UPLOAD_PATH || request.path == SEARCH_PATH) {
            AnswerGameData(received, response);
            return;
        }
        // The file is copied under the lock, so SetFile or RemoveFile cannot change the body while
        // it is being sent.
        std::optional<File> file;
        {
            const std::lock_guard lock(_state->mutex);
            if (const auto found = _state->files.find(request.path); found != _state->files.end()) file = found->second;
        }
        if (!file) {
            // The root page of the time site, when no file stands there.
            if (request.path == "/") {
                response.set_content("<html>time</html>", "text/html");
                return;
            }
            response.status = 404;
            response.set_content("not found", "text/plain");
            return;
        }
        // The expiry header needs both an age and a mode other than NONE; an age set together with
        // NONE is not sent.
        if (maxAge && cacheHeaders != eCacheHeaders::NONE) {
            response.set_header(cacheHeaders == eCacheHeaders::UPPER_CASE ? "CACHE-CONTROL" : "Cache-Control",
                                "max-age=" + std::to_string(*maxAge));
        }
        if (pathSwitch.stall) {
            // The announced length is larger than what is sent, which keeps the client waiting for
            // the rest: a body of 100 bytes announces 4196 and sends 8. The next call comes with
            // offset 8, holds until Stop or for an hour, and then returns false to break off the
            // transfer. The provider runs after this handler has returned, so it captures its own
            // copy of the body.
            const size_t length = file->body.size() + 4096;
            response.set_content_provider(
                length, file->contentType,
                [this, body = file->body](size_t offset, size_t /*length*/, httplib::DataSink& sink) {
                    if (offset == 0) {
                        const size_t first = std::min<size_t>(body.size(), 8);
                        sink.write(body.data(), first);
                        return true;
                    }
                    HoldFor(std::chrono::hours(1));
                    return false;
                });
            return;
        }
        response.set_content(file->body, file->contentType);
    };
    _server->Get(".*", handle);
    _server->Post(".*", handle);
}

// The setting is copied and the lock released before the switch, because HoldFor locks the same
// mutex.
void LocalServices::AnswerProbe(httplib::Response& response) const {
    eProbeAnswer answer{};
    {
        const std::lock_guard lock(_state->mutex);
        answer = _state->probe;
    }
    switch (answer) {
        case eProbeAnswer::OK: response.set_content(PROBE_OK_BODY, "text/plain"); break;
        case eProbeAnswer::MISMATCH:
            response.set_content("<html><body>Please log in to the network</body></html>", "text/html");
            break;
        case eProbeAnswer::NOTHING:
            HoldFor(std::chrono::hours(1));
            response.status = 503;
            break;
    }
}

namespace {

// The id goes out as a number and every other field as text: a row with id "3" and score "12"
// becomes {"id":3,"score":"12"}. The conversion relies on ids coming from nextRowId and not from
// an upload.
nlohmann::json RowJson(const std::map<std::string, std::string>& row) {
    nlohmann::json json = nlohmann::json::object();
    for (const auto& [key, value] : row) {
        if (key == "id") {
            json[key] = std::stoi(value);
        } else {
            json[key] = value;
        }
    }
    return json;
}

// A missing field and an empty one both answer an empty text, so callers treat them alike.
std::string FirstParam(const LocalServices::Received& received, const std::string& name) {
    const auto found = received.params.find(name);
    return found == received.params.end() ? std::string() : found->second;
}

}  // namespace

// Holds the lock for the whole answer, so an upload is seen entirely or not at all and the
// pointers into the rows stay valid. Errors are sent as JSON with an "error" field and no failure
// status.
void LocalServices::AnswerGameData(const Received& received, httplib::Response& response) {
    const std::lock_guard lock(_state->mutex);
    std::vector<std::map<std::string, std::string>>& rows = _state->rows;
    if (received.path == UPLOAD_PATH) {
        if (received.method != "POST" || FirstParam(received, "projectID").empty()) {
            response.set_content(R"({"error":"An upload is a form POST with a projectID"})", "application/json");
            return;
        }
        const std::string id = FirstParam(received, "id");
        // An upload with a known id changes that row. Without an id, or with an unknown one, it
        // adds a row under the next free number: id=9 sent to an empty table creates row 1.
        auto row =
            std::find_if(rows.begin(), rows.end(), [&](const auto& r) { return !id.empty() && r.at("id") == id; });
        // A constant time keeps the replies the same from run to run.
        const std::string now = "12/27/2026 09:00:00";
        if (row == rows.end()) {
            rows.push_back({{"id", std::to_string(_state->nextRowId++)}, {"dateCreated", now}});
            // push_back may move the rows, so the iterator is taken anew.
            row = rows.end() - 1;
        }
        // Fields are written in the order sent, so the last of a repeated name stays. The id is
        // skipped to keep the assigned one. dateUpdated is set after the loop and thus replaces an
        // uploaded value of that name.
        for (const auto& [key, value] : received.paramsInOrder) {
            if (key != "id") (*row)[key] = value;
        }
        (*row)["dateUpdated"] = now;
        response.set_content(RowJson(*row).dump(), "application/json");
        return;
    }
    // A request with an id answers that single row and ignores its other fields.
    const std::string id = FirstParam(received, "id");
    if (!id.empty()) {
        const auto row = std::find_if(rows.begin(), rows.end(), [&](const auto& r) { return r.at("id") == id; });
        response.set_content(row == rows.end() ? R"({"error":"No such row"})" : RowJson(*row).dump(),
                             "application/json");
        return;
    }
    // The paging fields steer the reply and are no filters. Every other field must equal the
    // row's, so a field the row lacks excludes it, and a search without filters matches every row.
    static const std::set<std::string> PAGING = {"resultsPerPage", "pageIdx"};
    std::vector<const std::map<std::string, std::string>*> matches;
    for (const auto& row : rows) {
        bool matching = true;
        for (const auto& [key, value] : received.params) {
            if (PAGING.contains(key)) continue;
            const auto field = row.find(key);
            matching = matching && field != row.end() && field->second == value;
        }
        if (matching) matches.push_back(&row);
    }
    const std::string perPageText = FirstParam(received, "resultsPerPage");
    const std::string pageText = FirstParam(received, "pageIdx");
    // Without a page size all matches stand on one page. With 5 matches, resultsPerPage=2 and
    // pageIdx=2, the loop takes only index 4; a page past the end gives an empty list. The total
    // counts the matches before paging and is sent as text.
    const size_t perPage = perPageText.empty() ? matches.size() : std::stoul(perPageText);
    const size_t page = pageText.empty() ? 0 : std::stoul(pageText);
    nlohmann::json reply = {{"totalResultCount", std::to_string(matches.size())},
                            {"gamedata", nlohmann::json::array()}};
    for (size_t i = page * perPage; i < matches.size() && i < (page + 1) * perPage; ++i) {
        reply["gamedata"].push_back(RowJson(*matches[i]));
    }
    response.set_content(reply.dump(), "application/json");
}

void LocalServices::SetFile(const std::string& path, std::string body, std::string contentType) {
    const std::lock_guard lock(_state->mutex);
    _state->files[path] = File{std::move(body), std::move(contentType)};
}

void LocalServices::RemoveFile(const std::string& path) {
    const std::lock_guard lock(_state->mutex);
    _state->files.erase(path);
}

void LocalServices::SetCacheHeaders(eCacheHeaders mode, std::optional<int> maxAgeSeconds) {
    const std::lock_guard lock(_state->mutex);
    _state->cacheHeaders = mode;
    _state->maxAge = maxAgeSeconds;
}

void LocalServices::SetDate(std::optional<std::string> value) {
    const std::lock_guard lock(_state->mutex);
    _state->currentDate = false;
    _state->date = std::move(value);
}

void LocalServices::UseCurrentDate() {
    const std::lock_guard lock(_state->mutex);
    _state->currentDate = true;
}

void LocalServices::SetProbeAnswer(eProbeAnswer answer) {
    const std::lock_guard lock(_state->mutex);
    _state->probe = answer;
}

// The entry is created on first use and otherwise extended, so several switches can stand on one
// path. They stay until ClearPathSwitches, which removes those of all paths.
void LocalServices::FailPath(const std::string& path, int status) {
    const std::lock_guard lock(_state->mutex);
    _state->switches[path].failStatus = status;
}

void LocalServices::DelayPath(const std::string& path, std::chrono::milliseconds delay) {
    const std::lock_guard lock(_state->mutex);
    _state->switches[path].delay = delay;
}

void LocalServices::StallPath(const std::string& path) {
    const std::lock_guard lock(_state->mutex);
    _state->switches[path].stall = true;
}

void LocalServices::RedirectPath(const std::string& path, std::string location) {
    const std::lock_guard lock(_state->mutex);
    _state->switches[path].redirect = std::move(location);
}

void LocalServices::ClearPathSwitches() {
    const std::lock_guard lock(_state->mutex);
    _state->switches.clear();
}

// Answers a copy, which the caller can go through while further requests are logged.
std::vector<LocalServices::Received> LocalServices::Requests() const {
    const std::lock_guard lock(_state->mutex);
    return _state->requests;
}

// Compares the path without its query, and counts requests that were failed, redirected or are
// still held.
int LocalServices::CountRequests(const std::string& path) const {
    const std::lock_guard lock(_state->mutex);
    return static_cast<int>(std::count_if(_state->requests.begin(), _state->requests.end(),
                                          [&](const Received& r) { return r.path == path; }));
}

std::vector<std::map<std::string, std::string>> LocalServices::Rows() const {
    const std::lock_guard lock(_state->mutex);
    return _state->rows;
}

}  // namespace local_server
