#pragma once

#include <string_view>

namespace engine {
class Object;
}

// A logger that writes nothing, for code that takes a logger and should stay quiet.
class NoDebugLogger {
public:
    NoDebugLogger() = delete;

    static void Log(std::string_view /*message*/) {}
    static void Log(std::string_view /*message*/, const engine::Object* /*context*/) {}
    static void LogWarning(std::string_view /*message*/) {}
    static void LogWarning(std::string_view /*message*/, const engine::Object* /*context*/) {}
    static void LogError(std::string_view /*message*/) {}
    static void LogError(std::string_view /*message*/, const engine::Object* /*context*/) {}
};
