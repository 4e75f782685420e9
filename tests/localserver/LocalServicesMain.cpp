// Serves the local online services until the program is stopped, for playing the game without a network:
//   local_services [file-root] [port]   every file below file-root is served at its relative path (the
//                                       remote configuration's files below <file-root>/config/), on
//                                       127.0.0.1 and the port (8280, the settings' port, by default).
#include "tests/localserver/LocalServices.h"

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

namespace {

volatile std::sig_atomic_t stopRequested = 0;

void RequestStop(int /*signal*/) { stopRequested = 1; }

}  // namespace

int main(int argc, char** argv) {
    const int port = argc > 2 ? std::atoi(argv[2]) : 8280;
    local_server::LocalServices services(port);
    if (argc > 1) {
        const std::filesystem::path root(argv[1]);
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
            if (!entry.is_regular_file()) continue;
            std::ifstream file(entry.path(), std::ios::binary);
            std::ostringstream body;
            body << file.rdbuf();
            services.SetFile("/" + std::filesystem::relative(entry.path(), root).generic_string(), body.str());
        }
    }
    std::signal(SIGINT, RequestStop);
    std::signal(SIGTERM, RequestStop);
    std::cout << services.BaseUrl() << std::endl;
    while (stopRequested == 0) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    return 0;
}
