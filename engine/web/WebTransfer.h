#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class AssetBundle;
class HttpClient;
class Texture;
class WebRequest;

// One transfer of the engine's HTTP client: a request whose body goes to a handler of the expected kind.
//   "http://..." and "https://..."            go to the network (engine::HttpClient): the transfer runs
//                                             while the engine polls the client once per frame;
//   "file://<absolute path>"                  a file of the device;
//   "jar:file://<package>!/assets/<file>"     a file packed into the application's package, which here is
//                                             Application::DataPath(): <file> is read from
//                                             Application::StreamingAssetsPath();
// any other address ends at once with the error "Unsupported protocol". A local read is done inside Send
// (only GETs read files). A failed read, a package entry outside "assets/" or one that climbs out of it
// ("..") ends with an error text; so does a body the handler cannot decode (no texture or bundle decoding
// exists here). Local reads have no response headers; network answers keep their header names as sent.
//   std::shared_ptr<WebTransfer> read = WebTransfer::Get("file:///data/x.txt", WebTransfer::eHandler::BUFFER);
//   if (read->IsDone() && !read->Error()) Use(read->Text());
class WebTransfer {
public:
    enum class eHandler { BUFFER, TEXTURE, ASSET_BUNDLE };
    using Headers = std::vector<std::pair<std::string, std::string>>;

private:
    struct Token {};

public:
    // Sends a GET of the URL.
    static std::shared_ptr<WebTransfer> Get(std::string url, eHandler handler);
    // Sends the request.
    static std::shared_ptr<WebTransfer> Send(const WebRequest& request, eHandler handler);
    WebTransfer(Token, std::string url, eHandler handler) : _url(std::move(url)), _handler(handler) {}

    const std::string& Url() const { return _url; }
    eHandler Handler() const { return _handler; }
    bool IsDone() const { return _done; }
    // 0 to 1.
    float DownloadProgress() const { return _progress; }
    // The error of a failed transfer (connection or data failure, HTTP error status, undecodable body);
    // none while it runs or after it succeeded.
    const std::optional<std::string>& Error() const { return _error; }
    int64_t ResponseCode() const { return _responseCode; }
    // The response's headers in the order received; none when the response had no header table.
    const std::optional<Headers>& ResponseHeaders() const { return _responseHeaders; }
    // The value of the first response header of the name, compared without regard to case.
    std::optional<std::string> FindResponseHeader(std::string_view name) const;
    // Whether the handler has finished with the body.
    bool IsHandlerDone() const { return _handlerDone; }
    const std::vector<uint8_t>& Data() const { return _data; }
    // The body as text (UTF-8).
    std::string Text() const { return std::string(_data.begin(), _data.end()); }
    std::shared_ptr<Texture> GetTexture() const { return _texture; }
    std::shared_ptr<AssetBundle> GetAssetBundle() const { return _assetBundle; }

    // Gives up the transfer: it ends as it stands and keeps no body.
    void Dispose();

private:
    friend class HttpClient;

    void Run(const WebRequest& request);
    void ReadLocal(const std::string& path);
    void Fail(std::string error);
    // The body reaches the handler; the transfer is done.
    void Deliver(std::vector<uint8_t> bytes);

    std::string _url;
    eHandler _handler;
    bool _done = false;
    float _progress = 0;
    std::optional<std::string> _error;
    int64_t _responseCode = 0;
    std::optional<Headers> _responseHeaders;
    bool _handlerDone = false;
    bool _onNetwork = false;
    std::vector<uint8_t> _data;
    std::shared_ptr<Texture> _texture;
    std::shared_ptr<AssetBundle> _assetBundle;
};

}  // namespace engine
