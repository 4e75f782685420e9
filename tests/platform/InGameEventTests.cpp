/*
 * Checks in-game events from their JSON body to the place they are delivered. The first test
 * builds events on their own and compares body and name. The second sends events and messages
 * through the static entry points with only a booted engine and reads the outcome from the
 * captured log. The third makes the same kind of calls with an emulated phone running and counts
 * what reached its Java SDK object.
 */
#include "tests/platform/EmulatedPhone.h"

#include "platform/events/InGameEvent.h"
#include "platform/messaging/KavenorMessaging.h"
#include "platform/sdk/KavenorSdk.h"
#include "platform/sdk/SdkProvider.h"

#include "engine/core/Log.h"
#include "tests/support/BootedEngine.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

using namespace Kavenor;

TEST(InGameEventTests, TheBodyHoldsThePropertiesWithAValueInTheirOrder) {
    EXPECT_EQ(FirstTimeUserExperienceStepComplete(1, "intro").ToJson(), R"({"stepNumber":1,"stepName":"intro"})");
    ProgressCheckpointComplete checkpoint(2.5, "zone \"one\"", std::nullopt);
    // The constructor got no description, so this setter alone brings the third property into the
    // body; the quotes, the backslash and the line break must come out escaped.
    checkpoint.checkpointDesc("a\\b\n");
    EXPECT_EQ(checkpoint.ToJson(),
              R"({"checkpointNumber":2.5,"checkpointName":"zone \"one\"","checkpointDesc":"a\\b\n"})");
    EXPECT_EQ(NewGameStart().ToJson(), "{}");
    EXPECT_EQ(NewGameStart().name, "game.inGame.NewGameStart");
    EXPECT_EQ(GameComplete().name, "game.inGame.GameComplete");
    EXPECT_EQ(FirstTimeUserExperienceStart().name, "game.inGame.FTUEStart");
    EXPECT_EQ(FirstTimeUserExperienceComplete().name, "game.inGame.FTUEComplete");
    EXPECT_EQ(Custom("my.event", "not { json").ToJson(), "not { json") << "a custom body is answered unchanged";
}

TEST(InGameEventTests, OffTheDeviceEventsAndMessagesOnlyLogAndNameLinksByTheirSize) {
    // Declared before the engine, so the capture spans the engine's whole life, shutdown included.
    engine::LogCapture log;
    testing_support::BootedEngine engine;
    KavenorSdk::LogInGameEvent(FirstTimeUserExperienceStepComplete(3, "claim"));
    EXPECT_EQ(
        log.Count(
            R"(KavenorSdkDummyImpl SendCLEvent: game.inGame.FTUEStepComplete {"stepNumber":3,"stepName":"claim"})"),
        1u);
    KavenorMessaging::OnPushToken("secret-push-token");
    KavenorMessaging::OnMessagingEvent(KavenorMessaging::MessagingEventType::PushNotificationDismissed, "{}");
    KavenorMessaging::OnDeeplinkReceived("cards://open?code=secret", true);
    SecondScreenInputController::SetActiveLayout("pad");
    EXPECT_EQ(log.Count("onMessagingEvent PushNotificationDismissed"), 1u);
    EXPECT_EQ(log.Count("OnDeeplinkReceived deepLinkURL=(24 characters) processedByGame=True"), 1u);
    EXPECT_EQ(log.Count("SetActiveLayout: pad"), 1u);
    // The push token and the link both contain this word, so a count of zero shows that neither
    // text was logged; the link appears only as its 24 characters.
    EXPECT_EQ(log.CountContaining("secret"), 0u);
    EXPECT_FALSE(SdkProvider::GetSdk()->IsFeatureSupported(Feature::Messaging));
}

TEST(InGameEventTests, OnTheDeviceEventsAndMessagesGoToTheJavaSdk) {
    testing_support::TempFolder folder;
    // The default options log profile A in. The folder is declared first and so outlives the phone
    // that keeps its data there.
    platform_testing::EmulatedPhone phone(folder.Path());
    KavenorSdk::LogInGameEvent(GameComplete());
    KavenorMessaging::OnDeeplinkReceived("cards://x", false);
    KavenorMessaging::OnPushToken("t");
    EXPECT_EQ(phone.Sdk()->CountCalls("sendCLEvent"), 1u);
    EXPECT_EQ(phone.Sdk()->CountCalls("onDeeplinkReceived"), 1u);
    EXPECT_EQ(phone.Sdk()->CountCalls("onPushToken"), 1u);
    EXPECT_TRUE(SdkProvider::GetSdk()->IsFeatureSupported(Feature::Messaging));
    EXPECT_TRUE(SdkProvider::GetSdk()->IsFeatureSupported(Feature::CloudSave));
    EXPECT_FALSE(SdkProvider::GetSdk()->IsFeatureSupported(Feature::SecondScreenInputController))
        << "the second screen stays the fixed object on the device too";
}

}  // namespace
