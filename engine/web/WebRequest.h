#pragma once

#include <string>
#include <utility>
#include <vector>

namespace engine {

// The text fields of a form, in the order they were added.
class WebForm {
public:
    using Field = std::pair<std::string, std::string>;

    void AddField(std::string name, std::string value) { _fields.emplace_back(std::move(name), std::move(value)); }
    const std::vector<Field>& Fields() const { return _fields; }

    // The body a form post sends ("application/x-www-form-urlencoded"): name=value pairs joined by "&",
    // each byte of their UTF-8 kept when it is a letter, a digit or one of * - . _, a blank as "+", any
    // other as "%" and two upper-case hexadecimal digits.
    std::string Encode() const;

private:
    std::vector<Field> _fields;
};

// An HTTP request, built for the engine's HTTP client (engine::WebTransfer::Send): its method, address,
// body, request headers and limits. Building one sends nothing.
//   engine::WebRequest get = engine::WebRequest::Get("https://files.example/streams.json");
//   get.SetRequestHeader("Accept", "application/json");
//   get.stallSeconds = 10;
class WebRequest {
public:
    using Header = std::pair<std::string, std::string>;

    static constexpr const char* FORM_CONTENT_TYPE = "application/x-www-form-urlencoded";

    static WebRequest Get(std::string url);
    // A POST of the form to the address.
    static WebRequest Post(std::string url, WebForm form);
    // A POST whose body is the bytes of `body`, sent with the content type.
    static WebRequest PostBody(std::string url, std::string body, std::string contentType);

    const std::string& GetMethod() const { return _method; }
    const std::string& GetUrl() const { return _url; }
    const WebForm& GetForm() const { return _form; }
    const std::string& GetContentType() const { return _contentType; }
    // The bytes sent: the encoded form of a form post, the raw body of a body post, nothing for a GET.
    std::string GetBody() const { return _hasRawBody ? _rawBody : _form.Encode(); }

    // Sets a request header; setting a name again replaces its value (names compare without case).
    void SetRequestHeader(std::string name, std::string value);
    const std::vector<Header>& GetRequestHeaders() const { return _headers; }

    // Seconds the whole transfer may take; 0 or less: no limit.
    double timeoutSeconds = 0;
    // Seconds to make the connection; 0 or less: the client's default of 10 seconds.
    double connectTimeoutSeconds = 0;
    // Seconds without a received byte after which the transfer fails as stalled; 0 or less: never.
    double stallSeconds = 0;

private:
    std::string _method = "GET";
    std::string _url;
    WebForm _form;
    std::string _rawBody;
    bool _hasRawBody = false;
    std::string _contentType;
    std::vector<Header> _headers;
};

}  // namespace engine
