/*
 * Tests the component that copies the engine's log into a text file. Messages are buffered and
 * reach the disk when a frame ends, while an exception, a loss of focus or the closing of the log
 * flushes at once; the tests read the file before or after a step to tell these apart. An entry is
 * the message, the second line of its stack trace if there is one, and an empty line, with
 * carriage return and line feed as line ends. Once closed, by quitting, destruction or a failed
 * write, the log takes nothing more.
 */
#include "diagnostics/logging/DebugLogSerializer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/files/FileSystem.h"
#include "engine/runtime/EngineSettings.h"
#include "tests/support/BootedEngine.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using testing_support::BootedEngine;

// An engine whose persistent folder is a temporary one, and a scene object carrying the writer.
class DebugLogSerializerTests : public testing::Test {
protected:
    std::filesystem::path Persistent() const { return _folder / "data"; }
    std::filesystem::path LogFile() const { return Persistent() / "HalvoLog.txt"; }

    // The settings must be complete before the engine is made, and the engine must exist before
    // the object is created in it. A test calls this itself, so that it can prepare the folder or
    // open a log capture first. A second call makes a new engine and a new writer.
    void Start() {
        engine::EngineSettings settings;
        settings.persistentDataPath = Persistent();
        _engine.emplace(settings);
        engine::GameObject& object = engine::GameObject::Create("LogWriter");
        _writer = object.AddComponent<DebugLogSerializer>();
    }

    // The placeholder keeps a file that can't be read apart from an empty one, which gives "".
    std::string FileText() const { return engine::FileSystem::ReadAllText(LogFile()).value_or("<missing>"); }

    // Declared before the engine and so destroyed after it: the writer's file is closed by the
    // time the folder goes.
    testing_support::TempFolder _folder;
    std::optional<BootedEngine> _engine;
    // Not owned. The component belongs to its object in the engine, so the pointer is dead after
    // the engine is reset or the object destroyed.
    DebugLogSerializer* _writer = nullptr;
};

TEST_F(DebugLogSerializerTests, APlainMessageIsItsLineAndAnEmptyLineAndThePathAnnouncementStaysOut) {
    // Opened before the start, since the path is announced while the writer starts up. The file's
    // full text is compared later, which shows that the announcement isn't in it.
    engine::LogCapture log;
    Start();
    EXPECT_EQ(log.Count("[DebugLogSerializer] Log file path: " + LogFile().string()), 1U);
    EXPECT_EQ(DebugLogSerializer::_sLogFilePath(), LogFile().string());
    engine::Log::Info("Hello");
    (*_engine)->Step();
    EXPECT_EQ(FileText(), "Hello\r\n\r\n");
}

TEST_F(DebugLogSerializerTests, OnlyTheSecondLineOfAStackTraceIsWritten) {
    struct Case {
        const char* stackTrace;
        const char* expected;
    };
    // The second line is what lies between the first and second line feed, or up to the end if
    // there is just one. With no line feed, or with nothing between the two, no trace line is
    // written, not even an empty one.
    const Case cases[] = {
        {"", "m\r\n\r\n"},
        {"no line feed", "m\r\n\r\n"},
        {"first\n\nthird", "m\r\n\r\n"},
        {"A\nB\nC", "m\r\nB\r\n\r\n"},
        {"A\nB", "m\r\nB\r\n\r\n"},
    };
    for (const Case& c : cases) {
        Start();
        // Called directly instead of through the log, so that the test decides the exact stack
        // trace.
        _writer->OnLog("m", c.stackTrace, engine::LogType::Warning);
        (*_engine)->Step();
        EXPECT_EQ(FileText(), c.expected) << "stack trace \"" << c.stackTrace << "\"";
        _engine.reset();
    }
}

TEST_F(DebugLogSerializerTests, TheFileIsFlushedAtTheEndOfEachFrame) {
    Start();
    engine::Log::Info("buffered");
    // An empty text, not the placeholder: the file exists from the start, but the message is still
    // in the buffer.
    EXPECT_EQ(FileText(), "") << "not before the frame's end";
    (*_engine)->Step();
    EXPECT_EQ(FileText(), "buffered\r\n\r\n");
}

TEST_F(DebugLogSerializerTests, AnExceptionIsOnDiskAtOnceWithItsOwnEntry) {
    Start();
    engine::Log::Exception("Boom", "at Game.Run()\nat Round.Step()\nat Main()");
    // No step comes before this read. The exception's own entry follows the message and its second
    // trace line, and the flush takes both to disk.
    EXPECT_EQ(FileText(), "Boom\r\nat Round.Step()\r\n\r\nException detected! Flushing log file!\r\n\r\n");
}

TEST_F(DebugLogSerializerTests, LosingFocusWritesAndFlushesThePauseEntry) {
    Start();
    engine::Log::Info("before");
    (*_engine)->SimulateFocus(false);
    // Read without a step, so the pause entry and the message before it were flushed by the focus
    // change itself. Regaining the focus adds nothing.
    EXPECT_EQ(FileText(), "before\r\n\r\nApplication was paused!\r\n\r\n");
    (*_engine)->SimulateFocus(true);
    EXPECT_EQ(FileText(), "before\r\n\r\nApplication was paused!\r\n\r\n");
}

TEST_F(DebugLogSerializerTests, QuittingClosesTheLogOnceAndNothingFollows) {
    Start();
    engine::Log::Info("last words");
    (*_engine)->Quit();
    engine::Log::Info("after the quit");
    // Tearing down the engine after the quit also destroys the writer. The log is closed by then,
    // so no second closing entry with another reason appears.
    _engine.reset();
    EXPECT_EQ(FileText(), "last words\r\n\r\nExternal Message Handler destroyed [OnApplicationQuit]\r\n\r\n");
}

TEST_F(DebugLogSerializerTests, DestroyingTheWriterClosesTheLogAndUnsubscribes) {
    Start();
    engine::Log::Info("kept");
    // Destruction takes effect during the next step, which is why the step comes before the
    // message that must be dropped.
    engine::Destroy(&_writer->GetGameObject());
    (*_engine)->Step();
    engine::Log::Info("dropped");
    EXPECT_EQ(FileText(), "kept\r\n\r\nExternal Message Handler destroyed [OnDestroy]\r\n\r\n");
}

TEST_F(DebugLogSerializerTests, AFinalisedLogTakesNoMoreEntries) {
    Start();
    // The second argument is treated as a stack trace, so "first" is left out and "second" is
    // written.
    _writer->WriteToLogFile("direct", "first\nsecond");
    _writer->FinaliseLog("Test");
    _writer->WriteToLogFile("written after the end");
    // A second closing does nothing: the file keeps one closing entry, with the reason given
    // first.
    _writer->FinaliseLog("Again");
    engine::Log::Info("logged after the end");
    EXPECT_FALSE(_writer->_pIsLogFileOpen());
    EXPECT_EQ(FileText(), "direct\r\nsecond\r\n\r\nExternal Message Handler destroyed [Test]\r\n\r\n");
}

TEST_F(DebugLogSerializerTests, ASecondStartReplacesThePreviousRunsFile) {
    Start();
    engine::Log::Info("first run");
    (*_engine)->Quit();
    _engine.reset();
    Start();
    engine::Log::Info("second run");
    (*_engine)->Step();
    EXPECT_EQ(FileText(), "second run\r\n\r\n");
}

TEST_F(DebugLogSerializerTests, TextsAreWrittenAsUtf8WithoutAByteOrderMark) {
    Start();
    engine::Log::Info("\u00E9l\u00E8ve \U0001F0A1\nsecond line");
    (*_engine)->Step();
    // Read as raw bytes, so that a byte order mark at the front would be seen. The line feed
    // inside the message stays as it is; the carriage returns come just with the ends that the
    // writer adds.
    const std::optional<std::vector<uint8_t>> bytes = engine::FileSystem::ReadAllBytes(LogFile());
    ASSERT_TRUE(bytes.has_value());
    const std::string expected = "\u00E9l\u00E8ve \U0001F0A1\nsecond line\r\n\r\n";
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), expected);
}

// Logs never hold save contents, tokens or deep links, and the file is the same log: the payloads of
// the save and platform lines that carry them are replaced by their size.
TEST_F(DebugLogSerializerTests, SaveContentsTokensAndDeepLinksReachTheFileOnlyAsTheirSize) {
    Start();
    // This line carries no payload and must come through unchanged, which shows that the
    // replacement is limited to certain fields.
    engine::Log::Info("[SaveDataBackend_KavenorCloudSave] SaveSlot id: slot0");
    engine::Log::Info("[KavenorCloudSave]   base64String :eyWBM95SG4rFHyH4BNUaJOW7");
    engine::Log::Info("[KavenorDeepLinkHandler] deeplinkURL = https://game.example/claim?token=s3cr3t");
    engine::Log::Info("[KavenorMessaging] OnDeeplinkReceived deepLinkURL=game://gift?code=XYZ processedByGame=True");
    engine::Log::Info(
        "[SdkProvider] eventMsg {\"currentProfile\":{\"gamerProfileId\":\"G1\","
        "\"kavenorAccessToken\":\"BEARER-abc.def\",\"playerId\":\"P1\"}}");
    // Here the JSON is itself a quoted string, so its quotes carry backslashes. The value must be
    // found in this form as well, and the escaping around it kept.
    engine::Log::Info("[SdkProvider] eventMsg \"{\\\"kavenorAccessToken\\\":\\\"BEARER-xyz\\\"}\"");
    (*_engine)->Step();
    const std::string text = FileText();
    for (const char* secret : {"eyWBM95SG4rFHyH4BNUaJOW7", "s3cr3t", "game://gift", "BEARER-abc.def", "BEARER-xyz"}) {
        EXPECT_EQ(text.find(secret), std::string::npos) << secret;
    }
    EXPECT_NE(text.find("[SaveDataBackend_KavenorCloudSave] SaveSlot id: slot0\r\n"), std::string::npos);
    EXPECT_NE(text.find("[KavenorCloudSave]   base64String :(24 characters)\r\n"), std::string::npos);
    EXPECT_NE(text.find("[KavenorDeepLinkHandler] deeplinkURL = (39 characters)\r\n"), std::string::npos);
    // The count is the length of the value that was removed, 14 here, and the fields after it stay
    // readable.
    EXPECT_NE(text.find("\"kavenorAccessToken\":\"(14 characters)\",\"playerId\":\"P1\""), std::string::npos);
    EXPECT_NE(text.find("\\\"kavenorAccessToken\\\":\\\"(10 characters)\\\"}"), std::string::npos);
}

TEST_F(DebugLogSerializerTests, MessagesFromAnotherThreadAreWrittenWhole) {
    Start();
    std::thread worker([] {
        for (int i = 0; i < 500; ++i) engine::Log::Info("worker " + std::to_string(i));
    });
    // Frames end and flush while the worker is still logging, so writing and flushing overlap. The
    // join must come before the last step, which then puts whatever is still buffered on disk.
    for (int frame = 0; frame < 50; ++frame) (*_engine)->Step();
    worker.join();
    (*_engine)->Step();
    const std::string text = FileText();
    for (int i = 0; i < 500; ++i) {
        // The line ends are part of the search, so "worker 1" can't be satisfied by "worker 10",
        // and an entry broken up by another one isn't found. The order of the entries isn't
        // checked.
        EXPECT_NE(text.find("worker " + std::to_string(i) + "\r\n\r\n"), std::string::npos) << i;
    }
}

TEST_F(DebugLogSerializerTests, AFileThatCannotBeMadeDropsEveryMessage) {
    engine::FileSystem::CreateDirectories(LogFile());  // a folder where the file would go
    engine::LogCapture log;
    Start();
    EXPECT_EQ(log.CountContaining("[DebugLogSerializer] Could not create the log file"), 1U);
    EXPECT_FALSE(_writer->_pIsLogFileOpen());
    engine::Log::Info("dropped");
    (*_engine)->Step();
    (*_engine)->Quit();
    // The folder is still there, so the failed start did not replace or delete what stood at the
    // path.
    EXPECT_TRUE(engine::FileSystem::DirectoryExists(LogFile()));
}

// A device that is full: the failed write closes the file and says so once, instead of failing again
// at every message.
TEST_F(DebugLogSerializerTests, AFailedWriteClosesTheFileAndIsLoggedOnce) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    engine::FileSystem::CreateDirectories(Persistent());
    // Opening this device works but writing to it reports a full disk. The link needs its parent
    // folder, so that is made first.
    std::filesystem::create_symlink("/dev/full", LogFile());
    engine::LogCapture log;
    Start();
    ASSERT_TRUE(_writer->_pIsLogFileOpen());
    // The message goes into the buffer, so the failure shows when the frame's end flushes it.
    engine::Log::Info("does not fit");
    (*_engine)->Step();
    EXPECT_EQ(log.CountContaining("[DebugLogSerializer] Writing the log file"), 1U);
    EXPECT_FALSE(_writer->_pIsLogFileOpen());
    engine::Log::Info("nor does this");
    (*_engine)->Step();
    (*_engine)->Quit();
    // Still 1 after another message, a step and the quit: the closed file isn't written to again,
    // so no second failure is logged.
    EXPECT_EQ(log.CountContaining("[DebugLogSerializer] Writing the log file"), 1U);
}

}  // namespace
