#pragma once

#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
struct Response;
}  // namespace httplib

namespace local_server {

// The online services the game talks to, served on 127.0.0.1 only, on a free port, by one small
// cpp-httplib server that runs on threads of its own from construction until Stop (or destruction):
//   - files (the remote configuration's root and anything else a test puts there), GET of a path;
//   - the time site: every answer carries a Date header (the current time unless a test sets or omits it);
//   - the connectivity probe "/probe": "ok", a captive portal's page, or no answer at all;
//   - the game-data database: "/gamedata.php" (form POST of a row), "/getGamedata.php" (search, or one
//     row by "id").
// Switches for any path: fail with a status, delay, stall the body, or redirect. Every request is logged
// for assertions. All members may be called from any thread.
//   local_server::LocalServices server;
//   server.SetFile("/streams.json", R"({"Streams":[{"StreamID":"LIVE"}]})");
//   server.SetCacheHeaders(LocalServices::eCacheHeaders::UPPER_CASE, 60);
//   std::string root = server.BaseUrl();   // "http://127.0.0.1:<port>"
class LocalServices {
public:
    // How file answers name their expiry headers: "DATE" and "CACHE-CONTROL", "Date" and "Cache-Control",
    // or a Date header alone.
    enum class eCacheHeaders { UPPER_CASE, NORMAL_CASE, NONE };
    enum class eProbeAnswer { OK, MISMATCH, NOTHING };

    struct Received {
        std::string method;
        std::string path;
        std::multimap<std::string, std::string> params;  // query and form fields
        std::vector<std::pair<std::string, std::string>> paramsInOrder;
        std::multimap<std::string, std::string> headers;
        std::string body;
    };

    static constexpr const char* PROBE_PATH = "/probe";
    static constexpr const char* PROBE_OK_BODY = "ok";
    static constexpr const char* UPLOAD_PATH = "/gamedata.php";
    static constexpr const char* SEARCH_PATH = "/getGamedata.php";

    // On a free port, or on `port` when one is given (local play uses the settings' port 8280).
    explicit LocalServices(int port = 0);
    ~LocalServices();
    LocalServices(const LocalServices&) = delete;
    LocalServices& operator=(const LocalServices&) = delete;

    // "http://127.0.0.1:<port>".
    std::string BaseUrl() const;
    int Port() const { return _port; }
    // Stops serving: later requests are refused. Requests held (stalls, delays, a silent probe) end.
    void Stop();

    void SetFile(const std::string& path, std::string body, std::string contentType = "application/json");
    void RemoveFile(const std::string& path);
    void SetCacheHeaders(eCacheHeaders mode, std::optional<int> maxAgeSeconds);
    // The Date header's value on every answer; none: the header is left out; unset: the current time.
    void SetDate(std::optional<std::string> value);
    void UseCurrentDate();
    void SetProbeAnswer(eProbeAnswer answer);

    // Answers the path with this status (and a short text body).
    void FailPath(const std::string& path, int status);
    // Holds the answer of the path for this long.
    void DelayPath(const std::string& path, std::chrono::milliseconds delay);
    // Sends the headers and the first bytes of the path's body, then nothing more until Stop.
    void StallPath(const std::string& path);
    // Answers "302 Found" to the location.
    void RedirectPath(const std::string& path, std::string location);
    void ClearPathSwitches();

    std::vector<Received> Requests() const;
    int CountRequests(const std::string& path) const;
    // Rows of the game-data database, as stored (field name to value).
    std::vector<std::map<std::string, std::string>> Rows() const;

    // The IMF-fixdate text of a time ("Sun, 06 Nov 1994 08:49:37 GMT").
    static std::string HttpDate(std::chrono::system_clock::time_point time);

private:
    struct State;

    void Install();
    void AnswerProbe(httplib::Response& response) const;
    void AnswerGameData(const Received& received, httplib::Response& response);
    // Waits until Stop or the time has passed; false when stopped.
    bool HoldFor(std::chrono::milliseconds time) const;

    std::unique_ptr<httplib::Server> _server;
    std::shared_ptr<State> _state;
    std::thread _thread;
    int _port = 0;
};

}  // namespace local_server
