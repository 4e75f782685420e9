#include "server/service/ServiceHost.h"

#include <sys/socket.h>
#include <httplib.h>

#include <chrono>

namespace gameservice {
namespace {

constexpr const char* JSON_TYPE = "application/json";

void Answer(httplib::Response& response, const GameService::Reply& reply) {
    response.status = reply.status;
    response.set_content(reply.body, JSON_TYPE);
}

}  // namespace

ServiceHost::ServiceHost(GameService& service, int threads)
    : _service(service), _server(std::make_unique<httplib::Server>()) {
    _server->new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<size_t>(threads)); };
    _server->set_tcp_nodelay(true);
    // The library listens with a backlog of 5, so a burst of clients connecting at once overflows it and the
    // dropped ones wait a second for their connection to be retried. Bind remembers the listening socket to
    // give it the system's backlog.
    _server->set_socket_options([this](socket_t socket) {
        httplib::default_socket_options(socket);
        _listeningSocket = socket;
    });
    _server->set_keep_alive_max_count(100000);
    _server->set_keep_alive_timeout(30);
    // Kept-alive connections look every 100 ms whether the service is stopping.
    _server->set_idle_interval(std::chrono::milliseconds(100));
    _server->Get(PATH, [this](const httplib::Request& request, httplib::Response& response) {
        // The raw target is checked too: the HTTP library folds repeated equal parameters into one.
        if (request.params.size() != 1 || !request.has_param("x") || request.target.find('&') != std::string::npos) {
            Answer(response, {400, R"({"error":"one parameter x expected"})"});
            return;
        }
        Answer(response, _service.Handle(request.get_param_value("x")));
    });
    // Targets over the client library's limit (8 KB) come back as 414: the API answers 400 for them, as for
    // any other query it refuses.
    _server->set_error_handler(
        httplib::Server::HandlerWithResponse([](const httplib::Request&, httplib::Response& response) {
            if (response.status == 414) {
                Answer(response, {400, R"({"error":"query over 8 KB"})"});
                return httplib::Server::HandlerResponse::Handled;
            }
            return httplib::Server::HandlerResponse::Unhandled;
        }));
}

ServiceHost::~ServiceHost() { Stop(); }

int ServiceHost::Bind(const std::string& host, int port) {
    if (port == 0) {
        _port = _server->bind_to_any_port(host);
    } else {
        _port = _server->bind_to_port(host, port) ? port : -1;
    }
    if (_port >= 0) ::listen(_listeningSocket, SOMAXCONN);
    return _port;
}

int ServiceHost::Start(const std::string& host, int port) {
    if (Bind(host, port) < 0) return -1;
    _thread = std::thread([this] { _server->listen_after_bind(); });
    // The listening loop marks itself running as it starts; connections made before are queued meanwhile.
    for (int wait = 0; wait < 2000 && !_server->is_running(); ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return _port;
}

void ServiceHost::Stop() {
    _server->stop();
    if (_thread.joinable()) _thread.join();
}

}  // namespace gameservice
