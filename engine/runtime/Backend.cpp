/*
 * Keeps the list of available back ends and picks one for an engine. Factories are tried in the
 * order they were registered, and the headless back end is the fallback, so Open does not answer
 * null.
 */
#include "engine/runtime/Backend.h"

#include "engine/core/Log.h"

#include <utility>
#include <vector>

namespace engine {

namespace {

struct Registration {
    std::string name;
    Backends::Factory factory;
};

std::vector<Registration>& Registrations() {
    // Built on first use, because back ends register during static initialisation, whose order
    // across source files is not fixed.
    static std::vector<Registration> registrations;
    return registrations;
}

}  // namespace

void Backends::Register(std::string name, Factory factory) {
    Registrations().push_back({std::move(name), std::move(factory)});
}

std::unique_ptr<Backend> Backends::Open(Engine& engine, bool headless) {
    if (!headless) {
        for (const Registration& registration : Registrations()) {
            // Null means this back end cannot run here, and the next is tried.
            if (std::unique_ptr<Backend> backend = registration.factory(engine)) {
                Log::Info("[Backends] Running on the " + std::string(backend->Name()) + " back end");
                return backend;
            }
        }
    }
    Log::Info("[Backends] Running headless");
    return std::make_unique<HeadlessBackend>();
}

}  // namespace engine
