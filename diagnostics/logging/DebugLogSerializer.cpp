/*
 * Receives log messages through a listener and writes them, redacted, to one file stream. Each
 * path that writes or flushes takes _mutex, does its work in WriteEntry and FlushStream, and
 * carries a problem out in a local Failure. Report runs only after the lock is released, because
 * its own log line can come back into OnLog, which locks the same non-recursive mutex. _isOpen,
 * guarded by that mutex, decides whether anything is written; once it turns false, later writes
 * and flushes do nothing.
 */
#include "diagnostics/logging/DebugLogSerializer.h"

#include "diagnostics/logging/LogFileRedaction.h"

#include "engine/core/TypeBuilder.h"
#include "engine/files/FileSystem.h"
#include "engine/routines/RoutineScheduler.h"
#include "engine/runtime/Application.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace {

// One path shared by all instances, built on first use so that the static accessor works before
// any instance exists.
std::string& LogFilePath() {
    static std::string path;
    return path;
}

// The second line of a stack trace (between its first and second line feed, or to its end), or the
// empty text without one.
std::string_view SecondLine(std::string_view stackTrace) {
    // For "a\nb\nc" first is 1 and second is 3, so the result starts at 2 with length 1: "b". For
    // "a\nb" there is no second line feed and the rest of the text is taken.
    const size_t first = stackTrace.find('\n');
    if (first == std::string_view::npos) return {};
    const size_t second = stackTrace.find('\n', first + 1);
    return stackTrace.substr(first + 1, second == std::string_view::npos ? std::string_view::npos : second - first - 1);
}

// Meaningful only when the caller set errno to 0 before the stream operation; otherwise an older
// error could be reported. A stream may fail without setting errno, hence the fallback text.
std::string SystemReason() {
    const int error = errno;
    return error != 0 ? std::generic_category().message(error) : std::string("the stream failed");
}

}  // namespace

void DebugLogSerializer::Describe(engine::TypeBuilder<DebugLogSerializer>&) {}

ENGINE_REGISTER_TYPE(DebugLogSerializer)

const std::string& DebugLogSerializer::_sLogFilePath() { return LogFilePath(); }

void DebugLogSerializer::OnCreate() {
    LogFilePath() = engine::FileSystem::Combine(engine::Application::PersistentDataPath().string(), LOG_FILE_NAME);
    engine::Log::Info(std::string(LOG_TAG) + "Log file path: " + LogFilePath());
    // From here messages may arrive, but OnLog drops them until _isOpen is set below. The new-line
    // bytes are therefore filled before the first entry can be written.
    engine::Log::AddListener({this, &DebugLogSerializer::OnLog});
    _subscribed = true;
    const std::string_view newLine = NEW_LINE;
    _newLineBytes.assign(newLine.begin(), newLine.end());
    std::string failure;
    const std::filesystem::path folder = engine::Application::PersistentDataPath();
    // Opening an output stream does not create missing folders, so this has to come first.
    if (!folder.empty() && !engine::FileSystem::DirectoryExists(folder)) engine::FileSystem::CreateDirectories(folder);
    {
        const std::lock_guard lock(_mutex);
        errno = 0;
        // Binary mode keeps CR LF exactly as written on every platform; trunc empties the file of
        // an earlier run.
        _logFileStream.open(LogFilePath(), std::ios::binary | std::ios::out | std::ios::trunc);
        _isOpen = _logFileStream.is_open();
        if (!_isOpen) failure = SystemReason();
    }
    if (!failure.empty()) {
        engine::Log::Error(std::string(LOG_TAG) + "Could not create the log file '" + LogFilePath() + "': " + failure);
    }
}

void DebugLogSerializer::OnEnable() { StartRoutine(FlushAtEndOfFrames()); }

// Has no exit of its own: after the file is closed, FlushStream returns at once and the loop goes
// on idly.
engine::Routine DebugLogSerializer::FlushAtEndOfFrames() {
    while (true) {
        co_await engine::EndOfFrame{};
        Flush();
    }
}

bool DebugLogSerializer::_pIsLogFileOpen() const {
    const std::lock_guard lock(_mutex);
    return _isOpen;
}

void DebugLogSerializer::OnLog(const std::string& message, const std::string& stacktrace, engine::LogType type) {
    Failure failure;
    {
        const std::lock_guard lock(_mutex);
        if (!_isOpen) return;
        WriteEntry(message, stacktrace.empty() ? std::string_view() : SecondLine(stacktrace), failure);
        // _isOpen is tested again because the write just above may have failed and closed the
        // file. Flushing here avoids leaving the exception in the stream's buffer until the frame
        // ends.
        if (type == engine::LogType::Exception && _isOpen) {
            WriteEntry(EXCEPTION_ENTRY, {}, failure);
            FlushStream(failure);
        }
    }
    Report(failure);
}

void DebugLogSerializer::WriteToLogFile(std::string_view newMessage, std::string_view stackTrace) {
    Failure failure;
    {
        const std::lock_guard lock(_mutex);
        if (!_isOpen) return;
        WriteEntry(newMessage, SecondLine(stackTrace), failure);
    }
    Report(failure);
}

// The caller holds _mutex. Message "hi" with second line "at F" gives "hi", CR LF, "at F", CR LF,
// CR LF, which is 12 bytes; without a second line it is 6.
void DebugLogSerializer::WriteEntry(std::string_view message, std::string_view secondLine, Failure& failure) {
    if (!_isOpen) return;
    const std::string text = LogFileRedaction::Redact(message);
    const auto newLine = [this] {
        _logFileStream.write(reinterpret_cast<const char*>(_newLineBytes.data()),
                             static_cast<std::streamsize>(_newLineBytes.size()));
    };
    errno = 0;
    _logFileStream.write(text.data(), static_cast<std::streamsize>(text.size()));
    newLine();
    if (!secondLine.empty()) {
        const std::string line = LogFileRedaction::Redact(secondLine);
        _logFileStream.write(line.data(), static_cast<std::streamsize>(line.size()));
        newLine();
    }
    newLine();
    // A stream's error state persists, so this one test covers all the writes above. Buffered data
    // may still fail later, which is why FlushStream makes its own test.
    if (!_logFileStream) {
        failure = {true, SystemReason()};
        _logFileStream.close();
        _isOpen = false;
    }
}

void DebugLogSerializer::FlushStream(Failure& failure) {
    if (!_isOpen) return;
    errno = 0;
    _logFileStream.flush();
    if (!_logFileStream) {
        failure = {true, SystemReason()};
        _logFileStream.close();
        _isOpen = false;
    }
}

void DebugLogSerializer::Report(const Failure& failure) {
    // The file is closed by now: the line reaches the engine's log only.
    if (failure.failed) {
        engine::Log::Error(std::string(LOG_TAG) + "Writing the log file '" + LogFilePath() +
                           "' failed: " + failure.reason + "; nothing more is written to it");
    }
}

void DebugLogSerializer::Flush() {
    Failure failure;
    {
        const std::lock_guard lock(_mutex);
        FlushStream(failure);
    }
    Report(failure);
}

// Works once per opened file: after a quit has closed it, the call from OnRemove returns early and
// adds no second closing entry.
void DebugLogSerializer::FinaliseLog(std::string_view endOfFile) {
    Failure failure;
    {
        const std::lock_guard lock(_mutex);
        if (!_isOpen) return;
        WriteEntry(std::string(FINAL_ENTRY_BEGIN) + std::string(endOfFile) + "]", {}, failure);
        FlushStream(failure);
        // False when the write or flush above failed, since those have already closed the stream.
        if (_isOpen) {
            _logFileStream.close();
            _isOpen = false;
        }
    }
    Report(failure);
}

void DebugLogSerializer::OnApplicationFocus(bool focused) {
    if (focused) return;
    Failure failure;
    {
        const std::lock_guard lock(_mutex);
        // Needs no open test here, as WriteEntry and FlushStream each make their own.
        WriteEntry(PAUSED_ENTRY, {}, failure);
        FlushStream(failure);
    }
    Report(failure);
}

void DebugLogSerializer::OnApplicationQuit() { FinaliseLog(QUIT_NOTIFICATION); }

void DebugLogSerializer::OnRemove() {
    FinaliseLog(DESTROY_NOTIFICATION);
    // The listener must go before the object does, or the log would keep calling a dead instance.
    // Messages arriving after FinaliseLog are dropped by the _isOpen test.
    if (_subscribed) engine::Log::RemoveListener({this, &DebugLogSerializer::OnLog});
    _subscribed = false;
}
