/*
 * Builds HTTP requests as plain values and encodes form fields for a POST body. The factories set
 * the method, address and body source; GetBody then encodes the form or returns the raw bytes.
 */
#include "engine/web/WebRequest.h"

#include "engine/text/TextCase.h"

namespace engine {

namespace {

void AppendEncoded(std::string& out, const std::string& text) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    for (const char c : text) {
        // Unsigned, because a negative char would shift to a negative index into HEX. The two
        // bytes of "é", C3 and A9, become "%C3%A9"; "a b&c" becomes "a+b%26c".
        const auto byte = static_cast<unsigned char>(c);
        const bool kept = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
                          (byte >= '0' && byte <= '9') || byte == '*' || byte == '-' || byte == '.' || byte == '_';
        if (kept) {
            out += c;
        } else if (byte == ' ') {
            out += '+';
        } else {
            out += '%';
            out += HEX[byte >> 4];
            out += HEX[byte & 0x0F];
        }
    }
}

}  // namespace

std::string WebForm::Encode() const {
    std::string body;
    for (const auto& [name, value] : _fields) {
        // Non-empty from the first field on, since even an empty name and value leave "=".
        if (!body.empty()) body += '&';
        AppendEncoded(body, name);
        body += '=';
        AppendEncoded(body, value);
    }
    return body;
}

WebRequest WebRequest::Get(std::string url) {
    WebRequest request;
    request._url = std::move(url);
    return request;
}

WebRequest WebRequest::Post(std::string url, WebForm form) {
    WebRequest request;
    request._method = "POST";
    request._url = std::move(url);
    request._form = std::move(form);
    request._contentType = FORM_CONTENT_TYPE;
    return request;
}

WebRequest WebRequest::PostBody(std::string url, std::string body, std::string contentType) {
    WebRequest request;
    request._method = "POST";
    request._url = std::move(url);
    request._rawBody = std::move(body);
    // Makes GetBody return the raw bytes instead of encoding the form, which stays empty here.
    request._hasRawBody = true;
    request._contentType = std::move(contentType);
    return request;
}

void WebRequest::SetRequestHeader(std::string name, std::string value) {
    for (Header& header : _headers) {
        // A match keeps its place and first spelling: setting "accept" after "Accept" changes the
        // value under "Accept".
        if (text::EqualsIgnoreCase(header.first, name)) {
            header.second = std::move(value);
            return;
        }
    }
    _headers.emplace_back(std::move(name), std::move(value));
}

}  // namespace engine
