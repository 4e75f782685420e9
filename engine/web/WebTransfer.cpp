/*
 * Carries a request from its address to a handled body. Send creates the transfer and lets Run
 * choose the source by the URL's scheme: local reads finish inside Run, while network addresses
 * are only marked there and then started on the shared HttpClient. Both routes end in Deliver,
 * which hands the bytes to the handler, or in Fail, which records an error.
 */
#include "engine/web/WebTransfer.h"

#include "engine/files/FileHandle.h"
#include "engine/render/Texture.h"
#include "engine/resources/AssetBundle.h"
#include "engine/runtime/Application.h"
#include "engine/text/TextCase.h"
#include "engine/web/HttpClient.h"
#include "engine/web/WebRequest.h"

#include <fcntl.h>

#include <algorithm>

namespace engine {

namespace {

constexpr std::string_view HTTP_SCHEME = "http://";
constexpr std::string_view HTTPS_SCHEME = "https://";
constexpr std::string_view FILE_SCHEME = "file://";
constexpr std::string_view PACKAGE_SCHEME = "jar:file://";
constexpr std::string_view PACKAGE_ASSETS = "assets/";

// Compares whole parts between slashes: "a/../b" is refused, even though it leads back inside,
// while "a..b/c" passes. The loop includes the position at the end, so the last part is checked as
// well.
bool ClimbsOut(std::string_view entry) {
    size_t start = 0;
    while (start <= entry.size()) {
        const size_t end = std::min(entry.find('/', start), entry.size());
        if (entry.substr(start, end - start) == "..") return true;
        start = end + 1;
    }
    return false;
}

}  // namespace

std::shared_ptr<WebTransfer> WebTransfer::Get(std::string url, eHandler handler) {
    return Send(WebRequest::Get(std::move(url)), handler);
}

std::shared_ptr<WebTransfer> WebTransfer::Send(const WebRequest& request, eHandler handler) {
    auto transfer = std::make_shared<WebTransfer>(Token{}, request.GetUrl(), handler);
    transfer->Run(request);
    // Started here and not in Run, because the client needs the shared_ptr to keep a weak hold.
    // The caller must keep the returned pointer, or the transfer stops.
    if (transfer->_onNetwork) HttpClient::Shared().Start(transfer, request);
    return transfer;
}

void WebTransfer::Run(const WebRequest& request) {
    const std::string_view url = _url;
    if (url.starts_with(HTTP_SCHEME) || url.starts_with(HTTPS_SCHEME)) {
        _onNetwork = true;
    } else if (request.GetMethod() != "GET") {
        Fail("Unsupported protocol");
    } else if (url.starts_with(PACKAGE_SCHEME)) {
        const std::string_view rest = url.substr(PACKAGE_SCHEME.size());
        const size_t separator = rest.find("!/");
        const std::string_view package = rest.substr(0, separator);
        const std::string_view entry =
            separator == std::string_view::npos ? std::string_view() : rest.substr(separator + 2);
        if (separator == std::string_view::npos || package != Application::DataPath().string()) {
            Fail("Cannot open the package " + std::string(package));
        } else if (!entry.starts_with(PACKAGE_ASSETS) || ClimbsOut(entry)) {
            Fail("No such entry in the package: " + std::string(entry));
        } else {
            ReadLocal((Application::StreamingAssetsPath() / std::string(entry.substr(PACKAGE_ASSETS.size()))).string());
        }
    } else if (url.starts_with(FILE_SCHEME)) {
        ReadLocal(std::string(url.substr(FILE_SCHEME.size())));
    } else {
        Fail("Unsupported protocol");
    }
}

void WebTransfer::ReadLocal(const std::string& path) {
    FileHandle file(path, O_RDONLY);
    std::vector<uint8_t> bytes;
    const std::error_code error = file ? file.ReadToEnd(bytes) : file.Error();
    if (error) {
        Fail("Cannot read " + path + ": " + error.message());
        return;
    }
    // A local read that succeeds reports the HTTP success code; a failed one leaves it at 0.
    _responseCode = 200;
    Deliver(std::move(bytes));
}

// Done means that the body arrived, not that it was usable: a handler that cannot decode it sets
// the error as well. Only BUFFER keeps the raw bytes.
void WebTransfer::Deliver(std::vector<uint8_t> bytes) {
    _progress = 1;
    _done = true;
    switch (_handler) {
        case eHandler::BUFFER: _data = std::move(bytes); break;
        case eHandler::TEXTURE: _error = "Failed to decode the texture: no image decoder on this platform"; break;
        case eHandler::ASSET_BUNDLE:
            _assetBundle = AssetBundle::LoadFromMemory(bytes);
            if (!_assetBundle) _error = "Failed to decode the asset bundle";
            break;
    }
    _handlerDone = true;
}

// The handler never saw a body, so IsHandlerDone stays false.
void WebTransfer::Fail(std::string error) {
    _error = std::move(error);
    _done = true;
}

void WebTransfer::Dispose() {
    // Checked before the done flag is set, as only an unfinished network transfer is still known
    // to the client. No error is recorded.
    if (_onNetwork && !_done) HttpClient::Shared().Cancel(*this);
    _done = true;
    _data.clear();
}

std::optional<std::string> WebTransfer::FindResponseHeader(std::string_view name) const {
    if (!_responseHeaders) return std::nullopt;
    for (const auto& [key, value] : *_responseHeaders) {
        if (text::EqualsIgnoreCase(key, name)) return value;
    }
    return std::nullopt;
}

}  // namespace engine
