#pragma once

#include "server/service/GameService.h"
#include "server/service/QueryLog.h"
#include "server/service/ServiceHost.h"
#include "server/service/Switches.h"
#include "server/store/GameStore.h"
#include "tests/server/PostgresCluster.h"
#include "tests/support/TempFolder.h"

#include <memory>
#include <optional>
#include <string>

namespace server_testing {

inline const gameservice::ScramblerSettings SCRAMBLER{"qmzkrwjdcxfnhtvb", 3217};

// The scrambled form of a plain query with the tests' key and addend.
std::string Scramble(const std::string& plain);

// The stores the service tests run on: SQLite always, PostgreSQL where a throw-away cluster can run.
enum class eStore { SQLITE, POSTGRES };
std::string StoreName(eStore store);

// The tests' one PostgreSQL cluster, started at first use and stopped when the program ends; each test
// gets a database of its own.
PostgresCluster& SharedCluster(std::string& whyNot);

// A fresh store of the kind; none (with the reason) when that kind cannot run here.
std::unique_ptr<gameservice::GameStore> MakeStore(eStore kind, const testing_support::TempFolder& folder,
                                                  std::string& whyNot, std::string* connection = nullptr);

struct HttpAnswer {
    int status = 0;  // 0: no answer
    std::string body;
};

// The real service on a free loopback port over a store, with its switches and query log.
class RunningService {
public:
    explicit RunningService(gameservice::GameStore& store,
                            gameservice::GameService::Clock clock = &gameservice::GameService::SystemMicroseconds);
    ~RunningService();

    int Port() const { return _port; }
    std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(_port); }
    // GET of the web API with the plain query scrambled.
    HttpAnswer Query(const std::string& plain) const;
    // GET of any target, sent as it is.
    HttpAnswer Get(const std::string& target) const;

    gameservice::Switches switches;
    gameservice::QueryLog log;

private:
    gameservice::GameService _service;
    gameservice::ServiceHost _host;
    int _port = -1;
};

}  // namespace server_testing
