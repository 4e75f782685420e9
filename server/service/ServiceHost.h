#pragma once

#include "server/service/GameService.h"

#include <memory>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace gameservice {

// The service on HTTP: GET "/api/actions.php?x=<scrambled query>" with that one parameter, answered by
// the game service with a JSON body. Anything else on that path (no "x", more parameters, a target over
// 8 KB) gets 400; other paths 404. Listens on a background thread from Start until Stop (or destruction).
class ServiceHost {
public:
    static constexpr const char* PATH = "/api/actions.php";

    ServiceHost(GameService& service, int threads);
    ~ServiceHost();
    ServiceHost(const ServiceHost&) = delete;
    ServiceHost& operator=(const ServiceHost&) = delete;

    // Binds the address (port 0: a free one) and starts serving; the bound port, or -1 when binding failed.
    int Start(const std::string& host, int port);
    void Stop();
    int Port() const { return _port; }

private:
    int Bind(const std::string& host, int port);

    GameService& _service;
    std::unique_ptr<httplib::Server> _server;
    std::thread _thread;
    int _listeningSocket = -1;
    int _port = -1;
};

}  // namespace gameservice
