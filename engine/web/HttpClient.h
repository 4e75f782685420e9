#pragma once

#include <chrono>
#include <cstddef>
#include <map>
#include <memory>

namespace engine {

class WebRequest;
class WebTransfer;

// The engine's HTTP client: every network transfer of the process runs on one libcurl multi handle,
// several at once, without threads. Poll advances them without waiting and hands finished ones their
// results; the running engine polls once per frame (in its step 3), so results arrive on the main thread
// and nothing here is ever touched from another thread.
//
// Only http and https are spoken; TLS certificates and host names are verified; redirects are not
// followed (a 3xx answer is a failure, so an address cannot be moved elsewhere by its server). A
// transfer fails with an error text for a connection or data failure, a time-out, a stall, an HTTP
// error status (4xx, 5xx) and a redirect; it succeeds for any other complete answer.
class HttpClient {
public:
    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // The process's client.
    static HttpClient& Shared();

    // Starts the request's transfer; it reports through `transfer`. A transfer given up by its owner (its
    // last hold released) is stopped at the next poll.
    void Start(const std::shared_ptr<WebTransfer>& transfer, const WebRequest& request);
    // Stops a running transfer at once; it ends as it stands.
    void Cancel(const WebTransfer& transfer);
    // Advances every running transfer without waiting.
    void Poll();
    // Waits at most `timeout` for network activity, then polls: for programs that run no engine.
    void Wait(std::chrono::milliseconds timeout);
    size_t RunningCount() const { return _running.size(); }

private:
    struct Running;

    void Finish(Running& running, int result);
    void Remove(void* easy);

    struct MultiDeleter {
        void operator()(void* multi) const;
    };
    std::unique_ptr<void, MultiDeleter> _multi;
    std::map<void*, std::unique_ptr<Running>> _running;
};

}  // namespace engine
