/*
 * Writes log entries to the console and passes them on to listeners, and keeps a recorder built on
 * that same listener path. The logging shorthands all end in Write, which holds one process-wide
 * lock while it prints and raises the entry, so entries from different threads do not interleave.
 * LogCapture subscribes for its lifetime and guards its list with a second lock of its own.
 */
#include "engine/core/Log.h"

#include "engine/core/Event.h"

#include <atomic>
#include <cstdio>

namespace engine {

namespace {

// Recursive because a listener may log from inside its callback, which enters Write again on the
// same thread. Being a function-local static, it is built on first use, so logging also works
// during static initialisation.
std::recursive_mutex& WriteMutex() {
    static std::recursive_mutex mutex;
    return mutex;
}

std::atomic<bool>& EchoFlag() {
    static std::atomic<bool> echo{true};
    return echo;
}

std::atomic<Log::ConsoleFilter>& Filter() {
    static std::atomic<Log::ConsoleFilter> filter{nullptr};
    return filter;
}

Event<const std::string&, const std::string&, LogType>& Listeners() {
    static Event<const std::string&, const std::string&, LogType> listeners;
    return listeners;
}

}  // namespace

std::string_view LogTypeName(LogType type) {
    switch (type) {
        case LogType::Log: return "Log";
        case LogType::Warning: return "Warning";
        case LogType::Error: return "Error";
        case LogType::Assert: return "Assert";
        case LogType::Exception: return "Exception";
    }
    return "Log";
}

void Log::AddListener(Listener listener) {
    std::lock_guard lock(WriteMutex());
    Listeners().Subscribe(std::move(listener));
}

void Log::RemoveListener(const Listener& listener) {
    std::lock_guard lock(WriteMutex());
    Listeners().Unsubscribe(listener);
}

void Log::Info(std::string_view message) { Write(LogType::Log, message); }
void Log::Warning(std::string_view message) { Write(LogType::Warning, message); }
void Log::Error(std::string_view message) { Write(LogType::Error, message); }
void Log::Assertion(std::string_view message) { Write(LogType::Assert, message); }
void Log::Exception(std::string_view message, std::string_view stackTrace) {
    Write(LogType::Exception, message, stackTrace);
}

void Log::Write(LogType type, std::string_view message, std::string_view stackTrace) {
    // A string_view need not end in a null character, while fprintf's %s and the listeners need
    // real strings.
    const std::string text(message);
    const std::string stack(stackTrace);
    std::lock_guard lock(WriteMutex());
    if (EchoFlag().load()) {
        std::FILE* out = type == LogType::Log ? stdout : stderr;
        const ConsoleFilter filter = Filter().load();
        // The filtered text goes to the console alone; Raise below passes on the original.
        const std::string shown = filter != nullptr ? filter(text) : text;
        if (type == LogType::Log) {
            std::fprintf(out, "%s\n", shown.c_str());
        } else {
            std::fprintf(out, "%s: %s\n", std::string(LogTypeName(type)).c_str(), shown.c_str());
        }
        if (!stack.empty()) std::fprintf(out, "%s\n", stack.c_str());
        std::fflush(out);
    }
    Listeners().Raise(text, stack, type);
}

void Log::SetConsoleEcho(bool enabled) { EchoFlag().store(enabled); }
bool Log::ConsoleEcho() { return EchoFlag().load(); }
void Log::SetConsoleFilter(ConsoleFilter filter) { Filter().store(filter); }

LogCapture::LogCapture() { Log::AddListener({this, &LogCapture::OnMessage}); }

// An equal delegate finds the subscription. Removal waits for the write lock, so no other thread
// is still delivering to this object when its members are destroyed.
LogCapture::~LogCapture() { Log::RemoveListener({this, &LogCapture::OnMessage}); }

void LogCapture::OnMessage(const std::string& message, const std::string& stackTrace, LogType type) {
    // Write already holds its lock here, so the order is write lock, then _mutex. Logging while
    // holding _mutex would reverse that and could deadlock.
    std::lock_guard lock(_mutex);
    _messages.push_back({message, stackTrace, type});
}

std::vector<LogMessage> LogCapture::Messages() const {
    std::lock_guard lock(_mutex);
    return _messages;
}

size_t LogCapture::Count(std::string_view message) const {
    std::lock_guard lock(_mutex);
    size_t n = 0;
    for (const auto& m : _messages) n += m.message == message ? 1 : 0;
    return n;
}

size_t LogCapture::Count(LogType type, std::string_view message) const {
    std::lock_guard lock(_mutex);
    size_t n = 0;
    for (const auto& m : _messages) n += (m.type == type && m.message == message) ? 1 : 0;
    return n;
}

size_t LogCapture::CountContaining(std::string_view fragment) const {
    std::lock_guard lock(_mutex);
    size_t n = 0;
    // An empty fragment is found at position 0 of any text, so it counts every entry.
    for (const auto& m : _messages) n += m.message.find(fragment) != std::string::npos ? 1 : 0;
    return n;
}

size_t LogCapture::CountOfType(LogType type) const {
    std::lock_guard lock(_mutex);
    size_t n = 0;
    for (const auto& m : _messages) n += m.type == type ? 1 : 0;
    return n;
}

void LogCapture::Clear() {
    std::lock_guard lock(_mutex);
    _messages.clear();
}

}  // namespace engine
