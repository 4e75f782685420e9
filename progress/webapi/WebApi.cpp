/*
 * Builds a scrambled GET address from a command and its parameters, sends it, and reads values out
 * of replies. Refusals travel up as an empty optional from PlainQuery through RequestUrl to
 * Request::Send, which then returns a request without a transfer; the state queries treat that as
 * finished and failed, so callers need no separate check.
 */
#include "progress/webapi/WebApi.h"

#include "online/encryption/BasicEncryption.h"

#include "engine/runtime/Engine.h"
#include "engine/web/WebRequest.h"
#include "engine/web/WebTransfer.h"

namespace WebApi {

// For example, "load" with ("id", "7") and ("n", "") gives "command=load&id=7&n=".
std::optional<std::string> PlainQuery(std::string_view command, const Parameters& parameters) {
    std::string query = "command=" + std::string(command);
    for (const auto& [name, value] : parameters) {
        if (value.find_first_of("&=") != std::string::npos) return std::nullopt;
        query.append("&").append(name).append("=").append(value);
    }
    return query;
}

std::string BaseUrl() {
    const engine::Engine* running = engine::Engine::TryCurrent();
    return running != nullptr ? running->Settings().GetString(BASE_URL_SETTING) : std::string();
}

std::optional<std::string> RequestUrl(std::string_view command, const Parameters& parameters) {
    const std::optional<std::string> query = PlainQuery(command, parameters);
    if (!query) return std::nullopt;
    const std::string scrambled = BraskEngine::BasicEncryption::EncryptImmediateFast(*query, std::nullopt);
    if (scrambled.empty()) return std::nullopt;
    return BaseUrl() + PATH + "x=" + scrambled;
}

std::string ReplyValue(const BraskEngine::JsonNodePtr& object, std::string_view key) {
    if (!object || !object->IsObject() || !object->Has(key)) return {};
    const BraskEngine::JsonNodePtr& value = object->Get(key);
    // The key exists but holds no node, which is how a JSON null is told apart from a missing
    // member.
    if (!value) return NULL_TEXT;
    return value->IsString() ? value->StringValue() : std::string();
}

std::shared_ptr<Request> Request::Send(std::string_view command, const Parameters& parameters, double timeoutSeconds) {
    auto request = std::make_shared<Request>(Token{});
    const std::optional<std::string> url = RequestUrl(command, parameters);
    if (!url) return request;
    engine::WebRequest get = engine::WebRequest::Get(*url);
    get.timeoutSeconds = timeoutSeconds;
    request->_transfer = engine::WebTransfer::Send(get, engine::WebTransfer::eHandler::BUFFER);
    return request;
}

// Dropping the last owner disposes of the transfer, even one still running.
Request::~Request() {
    if (_transfer) _transfer->Dispose();
}

bool Request::IsDone() const { return !_transfer || _transfer->IsDone(); }

// The error is consulted only after completion, so a running request is neither done nor failed.
bool Request::Failed() const { return !_transfer || (_transfer->IsDone() && _transfer->Error().has_value()); }

std::string Request::Text() const { return IsDone() && !Failed() ? _transfer->Text() : std::string(); }

}  // namespace WebApi
