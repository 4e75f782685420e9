#pragma once

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/routines/Routine.h"

#include <cstdint>
#include <fstream>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

// Copies every message of the engine's log into the text file "HalvoLog.txt" in the persistent data
// folder, so that a run's log can be read afterwards on the device. A scene component without callers:
// it writes while a scene holds it. The file is made new at every start (UTF-8, no byte-order mark) and
// holds one entry per message: the message, a CR LF, the second line of its stack trace and a CR LF
// when it has one, and one more CR LF. It is flushed at the end of every frame, after an exception
// ("Exception detected! Flushing log file!") and when the application loses focus ("Application was
// paused!"); the quit or the writer's destruction closes it with "External Message Handler destroyed
// [OnApplicationQuit]" or "[OnDestroy]".
//
// The file never holds save contents, access tokens or deep links: their payloads are replaced by their
// size (LogFileRedaction). Messages may arrive on any thread; the file is written under a lock. A write
// or flush that fails closes the file and logs why; nothing is written after it.
class DebugLogSerializer final : public engine::Component {
    ENGINE_TYPE(DebugLogSerializer, engine::Component)
public:
    static constexpr const char* LOG_TAG = "[DebugLogSerializer] ";
    static constexpr const char* NEW_LINE = "\r\n";
    static constexpr const char* LOG_FILE_NAME = "HalvoLog.txt";
    static constexpr const char* QUIT_NOTIFICATION = "OnApplicationQuit";
    static constexpr const char* DESTROY_NOTIFICATION = "OnDestroy";
    static constexpr const char* EXCEPTION_ENTRY = "Exception detected! Flushing log file!";
    static constexpr const char* PAUSED_ENTRY = "Application was paused!";
    static constexpr const char* FINAL_ENTRY_BEGIN = "External Message Handler destroyed [";

    DebugLogSerializer() = default;
    static void Describe(engine::TypeBuilder<DebugLogSerializer>& type);

    // The full path of the log file, empty until a writer is made.
    static const std::string& _sLogFilePath();

    // The sink of the engine's log.
    void OnLog(const std::string& message, const std::string& stacktrace, engine::LogType type);
    // One entry; an empty stack trace adds no stack-trace line. Nothing while the file is not open.
    void WriteToLogFile(std::string_view newMessage, std::string_view stackTrace = {});
    // Writes the closing entry, flushes and closes the file, when it is open.
    void FinaliseLog(std::string_view endOfFile);

    bool _pIsLogFileOpen() const;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationQuit() override;
    void OnRemove() override;

private:
    // What a write or flush that failed leaves to be logged, once the lock is released.
    struct Failure {
        bool failed = false;
        std::string reason;
    };

    engine::Routine FlushAtEndOfFrames();
    void Flush();
    // Under the lock.
    void WriteEntry(std::string_view message, std::string_view secondLine, Failure& failure);
    void FlushStream(Failure& failure);
    void Report(const Failure& failure);

    std::vector<uint8_t> _newLineBytes;
    mutable std::mutex _mutex;
    std::ofstream _logFileStream;
    bool _isOpen = false;
    bool _subscribed = false;
};
