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

// An HTTP request, built for the engine's HTTP client: its method, address and body. Building one sends
// nothing; sending it, and handling what comes back, belongs to the client.
class WebRequest {
public:
    static constexpr const char* FORM_CONTENT_TYPE = "application/x-www-form-urlencoded";

    // A POST of the form to the address.
    static WebRequest Post(std::string url, WebForm form);

    const std::string& GetMethod() const { return _method; }
    const std::string& GetUrl() const { return _url; }
    const WebForm& GetForm() const { return _form; }
    const std::string& GetContentType() const { return _contentType; }
    std::string GetBody() const { return _form.Encode(); }

private:
    std::string _method;
    std::string _url;
    WebForm _form;
    std::string _contentType;
};

}  // namespace engine
