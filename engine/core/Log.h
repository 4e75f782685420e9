#pragma once

#include "engine/core/Delegate.h"

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Kinds of log entries, in rising severity order of the engine log.
enum class LogType { Log, Warning, Error, Assert, Exception };

std::string_view LogTypeName(LogType type);

struct LogMessage {
    std::string message;
    std::string stackTrace;
    LogType type = LogType::Log;
};

// The engine log. Every entry is echoed to the console (unless switched off) and raised to the listeners
// of MessageReceived as (message, stack text, type). Safe to call from any thread.
class Log {
public:
    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Assertion(std::string_view message);
    static void Exception(std::string_view message, std::string_view stackTrace = {});
    static void Write(LogType type, std::string_view message, std::string_view stackTrace = {});

    // Listeners are called synchronously for every entry, on the thread that wrote it, with
    // (message, stack text, type). A listener may write to the log itself.
    using Listener = Delegate<void(const std::string&, const std::string&, LogType)>;
    static void AddListener(Listener listener);
    static void RemoveListener(const Listener& listener);

    static void SetConsoleEcho(bool enabled);
    static bool ConsoleEcho();
    // What the console echo writes of a message: the filter's answer (a higher layer installs one that
    // hides secrets); the message itself without one. Listeners always get the message as written.
    using ConsoleFilter = std::string (*)(std::string_view message);
    static void SetConsoleFilter(ConsoleFilter filter);
};

// Records every log entry while it is alive; tests assert on exact texts with it.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogMessage> Messages() const;
    // Number of entries whose message equals `message` exactly (and whose type is `type`, when given).
    size_t Count(std::string_view message) const;
    size_t Count(LogType type, std::string_view message) const;
    // Number of entries whose message contains `fragment`.
    size_t CountContaining(std::string_view fragment) const;
    size_t CountOfType(LogType type) const;
    void Clear();

private:
    void OnMessage(const std::string& message, const std::string& stackTrace, LogType type);

    mutable std::mutex _mutex;
    std::vector<LogMessage> _messages;
};

}  // namespace engine
