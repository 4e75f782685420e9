/*
 * Runs sample log messages through LogFileRedaction and through the engine log's console echo, and
 * expects the payload after a known marker to come out as its length. Both tests walk the same
 * table, so one new row covers a marker on both paths. The second test also pins that log
 * listeners still receive the text unredacted.
 */
#include "diagnostics/logging/LogFileRedaction.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct RedactionCase {
    // Labels a failed row; the code under test does not see it, so it can be a description such as
    // "(none)".
    const char* marker;
    std::string message;
    std::string redacted;
    // A piece of the payload, in several rows taken from after a line break, so that a redaction
    // ending at the first newline is caught.
    std::string secret;
};

// One case per marker the save, platform and online layers write payloads after.
const std::vector<RedactionCase>& Cases() {
    // The sizes count line breaks too: "QUJD\nRA==" is 4 + 1 + 4 = 9 characters. For the access
    // token just the quoted value is replaced, so the fields after it stay readable.
    static const std::vector<RedactionCase> cases = {
        {"base64String :", "[KavenorCloudSave]   base64String :QUJDRA==",
         "[KavenorCloudSave]   base64String :(8 characters)", "QUJDRA=="},
        {"base64String:", "[KavenorCloudSave] base64String:QUJD\nRA==",
         "[KavenorCloudSave] base64String:(9 characters)", "RA=="},
        {"LogBase64String", " LogBase64String onResult status : OK\nlocal 8 QUJDRA==\nremote 4 WFla",
         " LogBase64String(52 characters)", "WFla"},
        {"LogDecoded", " LogDecoded onResult status : OK, errorDescription: \nlocal 4 41424344",
         " LogDecoded(58 characters)", "41424344"},
        {"OnDeeplinkReceived: ", "OnDeeplinkReceived: game://gift?code=XYZ\r\nsecond=line",
         "OnDeeplinkReceived: (33 characters)", "second=line"},
        {"deepLinkURL=", "[KavenorMessaging] deepLinkURL=game://gift?code=XYZ processedByGame=True",
         "[KavenorMessaging] deepLinkURL=(41 characters)", "code=XYZ"},
        {"got conversion data = ",
         "[Attribution] got conversion data = {\"media_source\":\"ads\",\n\"campaign\":\"c1\"}",
         "[Attribution] got conversion data = (39 characters)", "campaign"},
        {"got onAppOpenAttribution  = ", "[Attribution] got onAppOpenAttribution  = {\"link\":\"x\"}",
         "[Attribution] got onAppOpenAttribution  = (12 characters)", "link"},
        {"kavenorAccessToken", "eventMsg {\"kavenorAccessToken\":\"BEARER-abc\",\"playerId\":\"P1\"}",
         "eventMsg {\"kavenorAccessToken\":\"(10 characters)\",\"playerId\":\"P1\"}", "BEARER-abc"},
        {"kavenorAccessToken (escaped)", "eventMsg \"{\\\"kavenorAccessToken\\\":\\\"BEARER-xyz\\\"}\"",
         "eventMsg \"{\\\"kavenorAccessToken\\\":\\\"(10 characters)\\\"}\"", "BEARER-xyz"},
        {"(none)", "SaveSlot id: slot0\nsecond line", "SaveSlot id: slot0\nsecond line", "<none>"},
    };
    return cases;
}

TEST(LogFileRedactionTests, ThePayloadAfterEveryMarkerIsReplacedByItsSizeAcrossLines) {
    for (const RedactionCase& c : Cases()) {
        const std::string redacted = LogFileRedaction::Redact(c.message);
        EXPECT_EQ(redacted, c.redacted) << c.marker;
        EXPECT_EQ(redacted.find(c.secret), std::string::npos) << c.marker;
    }
}

TEST(LogFileRedactionTests, TheConsoleEchoIsRedactedToo) {
    // The echo switch outlives the test, so its old value is kept here and put back at the end.
    const bool echo = engine::Log::ConsoleEcho();
    engine::Log::SetConsoleEcho(true);
    engine::LogCapture capture;
    for (const RedactionCase& c : Cases()) {
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        engine::Log::Info(c.message);
        engine::Log::Warning(c.message);
        const std::string out = testing::internal::GetCapturedStdout();
        const std::string err = testing::internal::GetCapturedStderr();
        // Exact comparison shows that Info stays off stderr and Warning off stdout.
        EXPECT_EQ(out, c.redacted + "\n") << c.marker;
        EXPECT_EQ(err, "Warning: " + c.redacted + "\n") << c.marker;
    }
    engine::Log::SetConsoleEcho(echo);
    EXPECT_EQ(capture.Count(Cases().front().message), 2u) << "listeners get the message as written";
}

}  // namespace
