#pragma once

#include "engine/web/WebRequest.h"

#include <string>
#include <utility>

// The web member of Extensions.
namespace BraskEngine::Extensions {

// A new POST request to the URL whose body is a form of one text field per entry of `fields` (any map or
// list of name and value pairs), added in its enumeration order. It is built, not sent.
//   engine::WebRequest post = Extensions::HttpPost(url, std::map<std::string, std::string>{{"id", "7"}});
template <class Fields>
engine::WebRequest HttpPost(std::string url, const Fields& fields) {
    engine::WebForm form;
    for (const auto& [name, value] : fields) form.AddField(std::string(name), std::string(value));
    return engine::WebRequest::Post(std::move(url), std::move(form));
}

}  // namespace BraskEngine::Extensions
