/*
 * Runs HTTP transfers on one libcurl multi handle, driven by polling. Start configures an easy
 * handle and files its Running record in a map under that handle; libcurl's callbacks then fill
 * the record during Poll. When libcurl reports the end, Poll takes the record out of the map and
 * Finish turns the status code, headers and bytes into a Deliver or a Fail on the WebTransfer.
 * Records hold their transfer weakly, so one without owners is dropped instead of reported.
 */
#include "engine/web/HttpClient.h"

#include "engine/core/Log.h"
#include "engine/text/InvariantText.h"
#include "engine/web/WebRequest.h"
#include "engine/web/WebTransfer.h"

#include <curl/curl.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

namespace {

constexpr long DEFAULT_CONNECT_TIMEOUT_MS = 10000;  // NOLINT(google-runtime-int): libcurl's option type

// Fractions of a millisecond are cut off: 1.5 seconds gives 1500, 0.0129 gives 12.
long Milliseconds(double seconds) {              // NOLINT(google-runtime-int): libcurl's option type
    return static_cast<long>(seconds * 1000.0);  // NOLINT(google-runtime-int)
}

// libcurl's process-wide set-up, done once before the first handle.
void EnsureCurlInitialised() {
    // The function-local static runs the set-up on the first call alone; a failure is remembered
    // and logged again for each client made.
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    if (!initialised) Log::Error("[HttpClient] libcurl could not be initialised");
}

struct SlistDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

struct EasyDeleter {
    void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};

}  // namespace

// One transfer in flight: its handle, what has arrived so far, and the transfer that hears of it.
struct HttpClient::Running {
    // Weak, so that the client does not keep a transfer alive; an expired pointer is how Poll
    // notices that its owner gave it up.
    std::weak_ptr<WebTransfer> transfer;
    std::unique_ptr<CURL, EasyDeleter> easy;
    std::unique_ptr<curl_slist, SlistDeleter> headers;
    std::string body;  // the request body, kept while libcurl reads it
    std::vector<uint8_t> received;
    std::string statusLine;
    WebTransfer::Headers responseHeaders;
    // libcurl writes its message here through a raw pointer, so the buffer must live as long as
    // the handle. It starts zeroed, and Finish reads an empty first character as "no message".
    std::array<char, CURL_ERROR_SIZE> error{};

    // Called by libcurl from within curl_multi_perform. Returning any other number than the bytes
    // offered would make libcurl abort the transfer with a write error.
    static size_t OnBody(char* data, size_t size, size_t count, void* self) {
        auto& running = *static_cast<Running*>(self);
        running.received.insert(running.received.end(), data, data + size * count);
        return size * count;
    }

    // Header lines arrive one at a time; a status line starts the headers of a new answer (after an
    // interim "100 Continue", the final answer's headers replace the interim ones).
    static size_t OnHeader(char* data, size_t size, size_t count, void* self) {
        auto& running = *static_cast<Running*>(self);
        // The data is not null-terminated, hence the explicit length. The blank line that ends a
        // header block becomes empty after trimming, has no colon and is skipped.
        std::string_view line(data, size * count);
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
        if (line.starts_with("HTTP/")) {
            running.statusLine = std::string(line);
            running.responseHeaders.clear();
        } else if (const size_t colon = line.find(':'); colon != std::string_view::npos) {
            running.responseHeaders.emplace_back(std::string(line.substr(0, colon)),
                                                 std::string(text::TrimWhitespace(line.substr(colon + 1))));
        }
        return size * count;
    }
};

void HttpClient::MultiDeleter::operator()(void* multi) const { curl_multi_cleanup(static_cast<CURLM*>(multi)); }

HttpClient::HttpClient() {
    EnsureCurlInitialised();
    _multi.reset(curl_multi_init());
}

HttpClient::~HttpClient() {
    // Each handle has to leave the multi handle before it is cleaned up, and the multi handle goes
    // last, when the members are destroyed. Transfers still running are not told: they stay
    // unfinished.
    for (auto& [easy, running] : _running) curl_multi_remove_handle(static_cast<CURLM*>(_multi.get()), easy);
    _running.clear();
}

HttpClient& HttpClient::Shared() {
    static HttpClient client;
    return client;
}

// Prepares the handle and adds it to the multi handle; Poll does the transferring. Failures here
// are reported through the transfer, and the local record then frees the handle and whatever it
// already owns.
void HttpClient::Start(const std::shared_ptr<WebTransfer>& transfer, const WebRequest& request) {
    auto running = std::make_unique<Running>();
    running->transfer = transfer;
    running->easy.reset(curl_easy_init());
    CURL* easy = running->easy.get();
    if (easy == nullptr) {
        transfer->Fail("The HTTP client could not make a transfer");
        return;
    }
    // libcurl copies string options, so the request need not outlive this call. The body, the
    // header list and the error buffer are not copied and therefore live in the record.
    curl_easy_setopt(easy, CURLOPT_URL, request.GetUrl().c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    // Keeps libcurl from using signals for its time-outs, which would affect the whole process.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, running->error.data());
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Running::OnBody);
    // The callbacks get the record's address. It stays valid when the unique_ptr moves into the
    // map, because the record itself does not move.
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, running.get());
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Running::OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, running.get());
    curl_easy_setopt(
        easy, CURLOPT_CONNECTTIMEOUT_MS,
        request.connectTimeoutSeconds > 0 ? Milliseconds(request.connectTimeoutSeconds) : DEFAULT_CONNECT_TIMEOUT_MS);
    if (request.timeoutSeconds > 0) curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, Milliseconds(request.timeoutSeconds));
    if (request.stallSeconds > 0) {
        // Less than one byte a second over the stall time is a stall.
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
        // The option takes whole seconds: 2.7 becomes 2, and 0.4 would become 0, which turns the
        // check off, so it is raised to 1.
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, std::max(1L, Milliseconds(request.stallSeconds) / 1000));
    }
    curl_slist* headers = nullptr;
    for (const auto& [name, value] : request.GetRequestHeaders()) {
        headers = curl_slist_append(headers, (name + ": " + value).c_str());
    }
    // Any other method is sent as a GET, libcurl's default.
    if (request.GetMethod() == "POST") {
        running->body = request.GetBody();
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        // Only the pointer is kept, so the record's body must not change while the transfer runs.
        // The explicit size lets the body contain zero bytes.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, running->body.data());
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(running->body.size()));
        headers = curl_slist_append(headers, ("Content-Type: " + request.GetContentType()).c_str());
        // No interim "100 Continue" round trip before the body.
        headers = curl_slist_append(headers, "Expect:");
    }
    // The record takes over the list only once it is complete, since appending to an empty list
    // returns a new head.
    running->headers.reset(headers);
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
    if (curl_multi_add_handle(static_cast<CURLM*>(_multi.get()), easy) != CURLM_OK) {
        transfer->Fail("The HTTP client could not start the transfer");
        return;
    }
    _running.emplace(easy, std::move(running));
}

void HttpClient::Cancel(const WebTransfer& transfer) {
    for (auto& [easy, running] : _running) {
        // An expired pointer locks to null and so cannot match the transfer searched for.
        if (running->transfer.lock().get() == &transfer) {
            // Erasing invalidates the loop's iterator, so the search must end here.
            Remove(easy);
            return;
        }
    }
}

// Takes the handle off the multi handle first, because erasing the entry destroys the record and
// with it the handle, unless Poll has moved the record out.
void HttpClient::Remove(void* easy) {
    curl_multi_remove_handle(static_cast<CURLM*>(_multi.get()), static_cast<CURL*>(easy));
    _running.erase(easy);
}

void HttpClient::Poll() {
    if (_running.empty()) return;
    auto* multi = static_cast<CURLM*>(_multi.get());
    int stillRunning = 0;
    curl_multi_perform(multi, &stillRunning);
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
        if (message->msg != CURLMSG_DONE) continue;
        const auto found = _running.find(message->easy_handle);
        if (found == _running.end()) continue;
        // The message belongs to libcurl and does not outlast the handle's removal, so its result
        // is copied first.
        const int result = message->data.result;
        // Moved out of the map so that the record and its handle survive Remove; Finish still
        // queries the handle.
        std::unique_ptr<Running> running = std::move(found->second);
        Remove(message->easy_handle);
        Finish(*running, result);
    }
    // Progress of the others; transfers nobody holds any more are stopped.
    std::vector<void*> abandoned;
    // Abandoned handles are collected and removed after the loop, as erasing during it would
    // invalidate the iterator.
    for (auto& [easy, running] : _running) {
        const std::shared_ptr<WebTransfer> transfer = running->transfer.lock();
        if (!transfer) {
            abandoned.push_back(easy);
            continue;
        }
        curl_off_t total = 0;
        curl_easy_getinfo(static_cast<CURL*>(easy), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &total);
        // With a known length, 250 of 1000 bytes give 0.25. With none, libcurl reports -1 and
        // 65536 bytes give 0.5. The cap leaves the value 1 to Deliver.
        const auto now = static_cast<double>(running->received.size());
        // Without a known length the progress still grows with every byte and stays below 1.
        const double progress = total > 0 ? now / static_cast<double>(total) : now / (now + 65536.0);
        transfer->_progress = static_cast<float>(std::min(progress, 0.99999));
    }
    for (void* easy : abandoned) Remove(easy);
}

void HttpClient::Wait(std::chrono::milliseconds timeout) {
    // curl_multi_poll sleeps for the full timeout even without transfers, so an idle client skips
    // it and returns at once.
    if (!_running.empty()) {
        curl_multi_poll(static_cast<CURLM*>(_multi.get()), nullptr, 0, static_cast<int>(timeout.count()), nullptr);
    }
    Poll();
}

// Checks go from the transport outwards: libcurl's own error first, then redirects, then HTTP
// error statuses. What passes them all is delivered.
void HttpClient::Finish(Running& running, int result) {
    const std::shared_ptr<WebTransfer> transfer = running.transfer.lock();
    if (!transfer) return;
    CURL* easy = running.easy.get();
    long code = 0;  // NOLINT(google-runtime-int): libcurl's info type
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &code);
    transfer->_responseCode = code;
    // Stored before the checks, so failed transfers keep their headers too and the redirect branch
    // can look up "Location". Without a status line the transfer has no header table.
    if (!running.statusLine.empty()) transfer->_responseHeaders = std::move(running.responseHeaders);
    if (result != CURLE_OK) {
        const std::string detail = running.error.front() != '\0' ? std::string(running.error.data())
                                                                 : curl_easy_strerror(static_cast<CURLcode>(result));
        transfer->Fail(detail);
        return;
    }
    if (code >= 300 && code < 400) {
        const std::optional<std::string> location = transfer->FindResponseHeader("Location");
        transfer->Fail("Redirect not followed: " + running.statusLine +
                       (location ? " to " + *location : std::string()));
        return;
    }
    if (code >= 400) {
        transfer->Fail(running.statusLine.empty() ? "HTTP error " + std::to_string(code) : running.statusLine);
        return;
    }
    transfer->Deliver(std::move(running.received));
}

}  // namespace engine
